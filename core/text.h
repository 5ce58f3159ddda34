// Text conversions at the library's boundaries. Inside, text is UTF-8 in std::string; UTF-16
// appears only where Windows or ODBC wide calls need it, and the host's 8-bit settings text is
// widened from the ANSI code page (UTF-8 on Linux, where there is no such code page).
#pragma once

#include <string>
#include <string_view>

namespace calha {

std::u16string utf8_to_utf16(std::string_view utf8);
std::string utf16_to_utf8(std::u16string_view utf16);

// The host's 8-bit text in the system's ANSI code page, as UTF-8.
std::string ansi_to_utf8(std::string_view ansi);
// UTF-8 as 8-bit text in the system's ANSI code page (characters it lacks become '?').
std::string utf8_to_ansi(std::string_view utf8);

// Decodes the code point at text[i] and moves i past it; a malformed sequence gives U+FFFD and
// moves one byte. i must be below text.size().
char32_t next_code_point(std::string_view text, std::size_t& i);

// Whether the bytes are UTF-8 throughout (no stray, truncated, overlong or surrogate sequence).
bool is_valid_utf8(std::string_view bytes);
// The bytes as UTF-8: each byte next_code_point finds malformed becomes one U+FFFD.
std::string valid_utf8(std::string_view bytes);

// Appends one code point (at most U+10FFFF) to UTF-8 text.
void append_utf8(std::string& out, char32_t code_point);

// What an error message quotes of a name or a value that came from outside: at most
// kExcerptLength characters, cut with "…", so that a 130 KB identifier makes no 130 KB message.
inline constexpr std::size_t kExcerptLength = 40;
std::string excerpt(std::string_view text, std::size_t max_characters = kExcerptLength);

// A message as it may be shown: every run of more than kLongestWord characters without a blank
// (a name a database repeated, say) cut to an excerpt, and the whole cut at kLongestMessage.
inline constexpr std::size_t kLongestWord = 120;
inline constexpr std::size_t kLongestMessage = 1000;
std::string shown_message(std::string_view message);

// ASCII-only case folding: SQL names and setting keys are compared this way.
std::string to_upper_ascii(std::string_view text);
std::string to_lower_ascii(std::string_view text);
bool iequals_ascii(std::string_view a, std::string_view b);

// Letter case of ASCII and the Latin-1 and Latin Extended-A letters (ç <-> Ç, ã <-> Ã, é <-> É,
// ÿ <-> Ÿ, ő <-> Ő; ı and ſ upper-case to I and S, İ lower-cases to i), one character for one as
// Unicode's simple case mapping has them; every other character, and every byte that is not
// UTF-8, is left as it is. A search value and the database's UPPER/LOWER use the same mapping.
char32_t to_upper_latin(char32_t code_point);
char32_t to_lower_latin(char32_t code_point);
std::string to_upper_latin(std::string_view utf8);
std::string to_lower_latin(std::string_view utf8);

}  // namespace calha
