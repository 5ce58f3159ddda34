// The conversions go through the core's UTF-8 and UTF-16 routines, so malformed text is repaired
// the same way on every platform; window_text reads a window's text at its current length.
#include "win32/wide.h"

#include <windows.h>

#include "core/text.h"

namespace calha::win32 {

std::wstring widen(std::string_view utf8) {
  const std::u16string wide = utf8_to_utf16(utf8);
  return std::wstring(wide.begin(), wide.end());
}

std::string narrow(std::wstring_view utf16) {
  return utf16_to_utf8(std::u16string(utf16.begin(), utf16.end()));
}

std::string window_text(void* window) {
  const HWND hwnd = static_cast<HWND>(window);
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return narrow(text);
}

}  // namespace calha::win32
