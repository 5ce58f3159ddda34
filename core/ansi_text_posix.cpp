// Linux has no ANSI code page: 8-bit text is UTF-8 already, and only malformed bytes change (to
// U+FFFD), so that what leaves is always valid UTF-8.
#include "core/text.h"

namespace calha {

std::string ansi_to_utf8(std::string_view ansi) { return valid_utf8(ansi); }

std::string utf8_to_ansi(std::string_view utf8) { return ansi_to_utf8(utf8); }

}  // namespace calha
