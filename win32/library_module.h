// The module (DLL or program) that holds the library's code, found from an address inside it: the
// application registers the window classes under it and every control's window property carries
// its address, so the same code linked into a test program works there as in the DLL.
#pragma once

#include <windows.h>

namespace calha::win32 {

HINSTANCE library_module();

}  // namespace calha::win32
