// A font file mapped read-only and private: the page cache holds its bytes, shared with every
// other program that reads the face, and a report pays only for the pages it touches.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "report/fonts/font_file.h"
#include "report/fonts/true_type_font.h"

namespace calha {

std::shared_ptr<const FontFile> FontFile::read(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw FontError("não foi possível abrir a fonte " + file.string());
  struct stat status {};
  void* mapped = MAP_FAILED;
  if (::fstat(fd, &status) == 0 && status.st_size > 0)
    mapped =
        ::mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);
  if (mapped == MAP_FAILED) throw FontError("não foi possível ler a fonte " + file.string());
  return std::shared_ptr<const FontFile>(new FontFile(static_cast<const std::uint8_t*>(mapped),
                                                      static_cast<std::size_t>(status.st_size)));
}

FontFile::~FontFile() { ::munmap(const_cast<std::uint8_t*>(data_), size_); }

}  // namespace calha
