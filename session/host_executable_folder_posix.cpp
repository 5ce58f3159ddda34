// The host's folder from /proc/self/exe; where that cannot be read, the working folder, so that a
// log still has somewhere to go.
#include <system_error>

#include "session/save_log.h"

namespace calha {

std::filesystem::path host_executable_folder() {
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::current_path() : exe.parent_path();
}

}  // namespace calha
