// UTF-8 inside, UTF-16 at the Win32 calls: the two conversions every view needs.
#pragma once

#include <string>
#include <string_view>

namespace calha::win32 {

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

// A window's text, as UTF-8.
std::string window_text(void* window);

}  // namespace calha::win32
