// A font file read whole in one read of its exact size (the Windows devices draw through GDI; this
// serves the native faces' tests there).
#include <fstream>
#include <string>

#include "report/fonts/font_file.h"
#include "report/fonts/true_type_font.h"

namespace calha {

std::shared_ptr<const FontFile> FontFile::read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) throw FontError("não foi possível abrir a fonte " + file.string());
  const auto size = static_cast<std::size_t>(in.tellg());
  auto data = std::make_unique<std::uint8_t[]>(size);
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(data.get()), static_cast<std::streamsize>(size)))
    throw FontError("não foi possível ler a fonte " + file.string());
  return std::shared_ptr<const FontFile>(new FontFile(data.release(), size));
}

FontFile::~FontFile() { delete[] data_; }

}  // namespace calha
