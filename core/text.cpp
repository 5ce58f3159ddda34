// UTF-8 <-> UTF-16 by hand (no locale or codecvt involved, so every platform agrees). The ANSI
// code page is each platform's own: ansi_text_windows.cpp and ansi_text_posix.cpp.
#include "core/text.h"

namespace calha {
namespace {

// What next_code_point and valid_utf8 answer for a malformed byte. Callers that must tell it from
// a real U+FFFD in the text compare the bytes themselves.
constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at text[i] into cp, advancing i. Answers false for malformed input
// (a stray, truncated, overlong or surrogate sequence), and then advances i by one byte only.
bool decode_code_point(std::string_view text, std::size_t& i, char32_t& cp) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) {
    ++i;
    cp = lead;
    return true;
  }
  // The lead byte sets the length and gives its payload bits. A continuation byte (10xxxxxx) or
  // F8..FF as a lead is malformed at once.
  int length = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    cp = lead & 0x07;
  } else {
    ++i;
    return false;
  }
  // A sequence cut short by the end of the text is malformed; stepping one byte lets the caller go
  // on at the very next byte.
  if (i + length > text.size()) {
    ++i;
    return false;
  }
  for (int k = 1; k < length; ++k) {
    const unsigned char c = byte(i + k);
    if ((c & 0xC0) != 0x80) {
      ++i;
      return false;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  // Rejects overlong forms, code points past U+10FFFF and surrogates. For example, C0 80 decodes
  // to 0, below the 2-byte minimum 0x80, and ED A0 80 decodes to 0xD800, a surrogate.
  static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return false;
  }
  i += length;
  return true;
}

// Upper-case letters first..last, every step-th, whose lower-case letter lies delta further on.
struct CasePairs {
  // Example: {0x100, 0x12E, 2, 1} maps Ā U+0100 to ā U+0101. U+0101 itself is an odd step from
  // first, so it is no upper-case letter.
  char32_t first, last, step, delta;
};

// The ranges skip × U+00D7 and ß U+00DF, and leave U+0130 and U+0178 to to_lower_latin's own
// cases.
constexpr CasePairs kCasePairs[] = {
    {U'A', U'Z', 1, 32},  {0xC0, 0xD6, 1, 32},  {0xD8, 0xDE, 1, 32},  {0x100, 0x12E, 2, 1},
    {0x132, 0x136, 2, 1}, {0x139, 0x147, 2, 1}, {0x14A, 0x176, 2, 1}, {0x179, 0x17D, 2, 1},
};

template <typename Map>
std::string map_code_points(std::string_view utf8, Map map) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t start = i;
    char32_t cp = 0;
    // A malformed byte is copied as it is, not replaced, so case mapping never changes bytes that
    // are not UTF-8.
    if (decode_code_point(utf8, i, cp))
      append_utf8(out, map(cp));
    else
      out += utf8[start];
  }
  return out;
}

}  // namespace

char32_t next_code_point(std::string_view text, std::size_t& i) {
  char32_t cp = 0;
  return decode_code_point(text, i, cp) ? cp : kReplacement;
}

bool is_valid_utf8(std::string_view bytes) {
  char32_t cp = 0;
  // ASCII is checked here without a call; any malformed sequence ends the scan with false.
  for (std::size_t i = 0; i < bytes.size();)
    if (static_cast<unsigned char>(bytes[i]) < 0x80)
      ++i;
    else if (!decode_code_point(bytes, i, cp))
      return false;
  return true;
}

std::string valid_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  // Each malformed byte becomes U+FFFD's three bytes, so the result can be longer than the input:
  // a lone 0xFF turns into EF BF BD.
  for (std::size_t i = 0; i < bytes.size();) append_utf8(out, next_code_point(bytes, i));
  return out;
}

void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // Example: ç U+00E7 gives 0xC0 | 0x03 = C3, then 0x80 | 0x27 = A7.
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::u16string utf8_to_utf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t cp = next_code_point(utf8, i);
    // Code points past the BMP become a surrogate pair. U+1F600 minus 0x10000 is 0xF600; its high
    // 10 bits, 0x3D, give D83D and its low 10 bits, 0x200, give DE00.
    if (cp >= 0x10000) {
      out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

std::string utf16_to_utf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    char32_t cp = utf16[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
        utf16[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = kReplacement;
    }
    append_utf8(out, cp);
  }
  return out;
}

std::string to_upper_ascii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string to_lower_ascii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

char32_t to_lower_latin(char32_t c) {
  // İ is outside kCasePairs, because its partner ı upper-cases to I; it lower-cases to plain i.
  if (c == 0x130) return U'i';  // İ: its pair upper-cases to I
  if (c == 0x178) return 0xFF;  // Ÿ and ÿ: the pair straddles the two blocks
  for (const CasePairs& p : kCasePairs)
    if (c >= p.first && c <= p.last && (c - p.first) % p.step == 0) return c + p.delta;
  return c;
}

char32_t to_upper_latin(char32_t c) {
  if (c == 0x131) return U'I';  // dotless ı
  if (c == 0x17F) return U'S';  // long ſ
  if (c == 0xFF) return 0x178;
  // The reverse of to_lower_latin's table: 'a' 0x61 lies in 'A'+32..'Z'+32 and gives 0x41.
  for (const CasePairs& p : kCasePairs)
    if (c >= p.first + p.delta && c <= p.last + p.delta && (c - p.first - p.delta) % p.step == 0)
      return c - p.delta;
  return c;
}

std::string to_upper_latin(std::string_view utf8) {
  return map_code_points(utf8, [](char32_t c) { return to_upper_latin(c); });
}

std::string to_lower_latin(std::string_view utf8) {
  return map_code_points(utf8, [](char32_t c) { return to_lower_latin(c); });
}

bool iequals_ascii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Only ASCII letters are folded; bytes from 0x80 up must be equal as they stand.
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

// Cut on code points, so no character is split; a malformed byte counts as one.
std::string excerpt(std::string_view text, std::size_t max_characters) {
  // Counts code points, not bytes. excerpt("abcdef", 3) gives "abc…", while a text of exactly
  // max_characters comes back whole with no ellipsis.
  std::size_t at = 0, characters = 0;
  while (at < text.size() && characters < max_characters) {
    next_code_point(text, at);
    ++characters;
  }
  if (at >= text.size()) return std::string(text);
  return std::string(text.substr(0, at)) + "…";
}

std::string shown_message(std::string_view message) {
  std::string out;
  std::size_t at = 0;
  while (at < message.size()) {
    // Each separator is kept as it was, and consecutive separators give empty words, so the
    // spacing of the message is unchanged. Only a word longer than kLongestWord is shortened.
    std::size_t end = message.find_first_of(" \t\r\n", at);
    if (end == std::string_view::npos) end = message.size();
    const std::string_view word = message.substr(at, end - at);
    out += word.size() > kLongestWord ? excerpt(word) : std::string(word);
    if (end < message.size()) out += message[end];
    at = end + 1;
  }
  // The whole message is then cut to kLongestMessage code points, counting any ellipses added to
  // long words.
  return excerpt(out, kLongestMessage);
}

}  // namespace calha
