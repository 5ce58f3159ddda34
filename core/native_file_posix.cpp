// The output file's calls on POSIX systems. The replaced file's permission bits are copied, never
// widened meanwhile; after the rename the folder is synced too, so the new name survives a power
// cut as the new bytes do.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>

#include "core/native_file.h"

namespace calha::native_file {
namespace {

// As the kernel counts the links one path may go through before it gives up.
constexpr int kMostLinks = 40;

constexpr unsigned kPermissions = 0777;

}  // namespace

int look_at(const std::string& path, Existing& found) {
  struct stat info {};
  found = {};
  if (::stat(path.c_str(), &info) != 0) return errno == ENOENT ? 0 : errno;
  found = {true, S_ISDIR(info.st_mode), static_cast<unsigned>(info.st_mode) & kPermissions};
  return 0;
}

int final_target(const std::string& path, std::string& target) {
  target = path;
  for (int links = 0; links <= kMostLinks; ++links) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0) return errno == ENOENT ? 0 : errno;
    if (!S_ISLNK(info.st_mode)) return 0;
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink(target.c_str(), buffer, sizeof buffer);
    if (length < 0) return errno;
    if (static_cast<std::size_t>(length) == sizeof buffer) return ENAMETOOLONG;
    const std::filesystem::path link(std::string(buffer, static_cast<std::size_t>(length)));
    target =
        (link.is_absolute() ? link : std::filesystem::path(target).parent_path() / link).string();
  }
  return ELOOP;
}

int create_new(const std::string& path, const Existing& replaced, Handle& file) {
  // The owner may always write the file being made; others get no more than they had.
  const mode_t mode = replaced.exists ? (replaced.mode | 0600) : 0666;
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (descriptor < 0) return errno;
  file = descriptor;
  return 0;
}

bool name_taken(int error) { return error == EEXIST; }

int write_all(Handle file, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(static_cast<int>(file), bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

int sync(Handle file, const Existing& replaced) {
  const int descriptor = static_cast<int>(file);
  if (replaced.exists && ::fchmod(descriptor, replaced.mode) != 0) return errno;
  return ::fsync(descriptor) == 0 ? 0 : errno;
}

void close(Handle file) { ::close(static_cast<int>(file)); }

int replace(const std::string& from, const std::string& to, const Existing&) {
  if (::rename(from.c_str(), to.c_str()) != 0) return errno;
  std::string folder = std::filesystem::path(to).parent_path().string();
  if (folder.empty()) folder = ".";
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor >= 0) {
    ::fsync(descriptor);  // the rename is done; a folder that cannot be synced changes nothing
    ::close(descriptor);
  }
  return 0;
}

int remove(const std::string& path) { return ::unlink(path.c_str()) == 0 ? 0 : errno; }

bool name_missing(int error) { return error == ENOENT; }

std::string reason(int error) {
  switch (error) {
    case ENOSPC:
      return "não há espaço livre no disco";
    case EDQUOT:
      return "a cota de disco do usuário se esgotou";
    case EFBIG:
      return "o arquivo passou do tamanho que o sistema permite";
    case EACCES:
    case EPERM:
      return "permissão negada";
    case EROFS:
      return "o disco só permite leitura";
    case ENOENT:
      return "a pasta não existe";
    case ENOTDIR:
      return "uma parte do caminho não é uma pasta";
    case EISDIR:
      return "é uma pasta";
    case ENAMETOOLONG:
      return "o nome é longo demais";
    case ELOOP:
      return "links simbólicos demais no caminho";
    case EEXIST:
      return "o arquivo já existe";
    case EIO:
      return "erro de leitura ou gravação no dispositivo";
    case EMFILE:
    case ENFILE:
      return "arquivos abertos demais";
    case EBUSY:
    case ETXTBSY:
      return "o arquivo está em uso";
    case EXDEV:
      return "o arquivo está em outro disco";
    default:
      return "erro " + std::to_string(error) + " do sistema";
  }
}

}  // namespace calha::native_file
