// Linux has no ANSI code page: 8-bit text is UTF-8 already, and only malformed bytes change (to
// U+FFFD), so that what leaves is always valid UTF-8.
#include "core/text.h"

namespace calha {

std::string ansi_to_utf8(std::string_view ansi) {
  std::string out;
  out.reserve(ansi.size());
  for (std::size_t i = 0; i < ansi.size();) append_utf8(out, next_code_point(ansi, i));
  return out;
}

std::string utf8_to_ansi(std::string_view utf8) { return ansi_to_utf8(utf8); }

}  // namespace calha
