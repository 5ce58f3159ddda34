// The module is asked of the system by the address of this very function, so it is the module the
// code was linked into, whichever program or DLL that is.
#include "win32/library_module.h"

namespace calha::win32 {

HINSTANCE library_module() {
  HMODULE module = nullptr;
  GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&library_module), &module);
  return module;
}

}  // namespace calha::win32
