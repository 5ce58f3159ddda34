// The host's folder from the process's main module: the library is loaded from elsewhere, and the
// log folder belongs beside the host's executable. A path longer than MAX_PATH is read again.
#include <windows.h>

#include <string>

#include "session/save_log.h"

namespace calha {

std::filesystem::path host_executable_folder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  return std::filesystem::path(path).parent_path();
}

}  // namespace calha
