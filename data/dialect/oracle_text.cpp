// Text is decoded into code points for the character-counting functions; a byte that is not
// valid UTF-8 is carried as a code point of its own above Unicode's range, so it survives the
// round trip unchanged instead of being replaced.
#include "data/dialect/oracle_text.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "core/text.h"

namespace calha::dialect::oracle {
namespace {

// Raised by replace and pad when a result would exceed kLongestText.
[[noreturn]] void too_long() {
  throw std::runtime_error("ORA-06502: PL/SQL: numeric or value error");
}

// Carried bytes sit above U+10FFFF, Unicode's last code point, so they never collide with a
// decoded character and append can tell the two apart.
constexpr char32_t kRawByte = 0x110000;  // raw byte b is carried as kRawByte + b

// Texts of ASCII bytes alone are trimmed byte by byte, without decoding (a day number's zeros).
bool is_ascii(std::string_view s) {
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::u32string decode(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      out += b;
      ++i;
      continue;
    }
    // The lead byte's high bits give the count of continuation bytes: 110xxxxx one, 1110xxxx two,
    // 11110xxx three; a continuation byte or any other form gives 0 and is carried raw.
    const std::size_t extra = (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : 0;
    // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for one, two or three extra
    // bytes.
    char32_t cp = b & (0x3F >> extra);
    // The sequence must fit within s and each following byte must have the 10xxxxxx form: C3 A9
    // decodes to U+00E9, while a lone C3 at the end becomes kRawByte + 0xC3.
    bool valid = extra > 0 && i + extra < s.size();
    for (std::size_t k = 1; valid && k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      valid = (c & 0xC0) == 0x80;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (valid) {
      out += cp;
      i += extra + 1;
    } else {
      out += kRawByte + b;
      ++i;
    }
  }
  return out;
}

void append(std::string& out, char32_t cp) {
  // A carried byte is written back as that single byte, so decode followed by encode reproduces
  // the input bytes.
  if (cp >= kRawByte)
    out += static_cast<char>(cp - kRawByte);
  else
    append_utf8(out, cp);
}

std::string encode(std::u32string_view cps) {
  std::string out;
  out.reserve(cps.size());
  for (char32_t cp : cps) append(out, cp);
  return out;
}

// A LIKE pattern element: a literal character, any one character, or any run.
struct PatternChar {
  enum Kind { Literal, One, Many } kind;
  char32_t c;
};

// Escaped characters become Literal elements, so an escaped % or _ matches only itself; the escape
// may precede only %, _ or itself.
std::vector<PatternChar> compile(std::u32string_view p, std::optional<char32_t> escape) {
  std::vector<PatternChar> out;
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (escape && p[i] == *escape) {
      if (i + 1 >= p.size() || (p[i + 1] != '%' && p[i + 1] != '_' && p[i + 1] != *escape))
        throw std::runtime_error(
            "ORA-01424: missing or illegal character following the escape character");
      out.push_back({PatternChar::Literal, p[++i]});
    } else if (p[i] == '%') {
      out.push_back({PatternChar::Many, 0});
    } else if (p[i] == '_') {
      out.push_back({PatternChar::One, 0});
    } else {
      out.push_back({PatternChar::Literal, p[i]});
    }
  }
  return out;
}

}  // namespace

// Counts code points, with each invalid byte counting as one character.
std::size_t length(std::string_view s) { return decode(s).size(); }

// A text's bytes bound its characters, so only a long result is counted character by character.
std::string concat(const std::vector<std::string_view>& parts) {
  std::size_t bytes = 0, characters = 0;
  for (std::string_view part : parts) bytes += part.size();
  // Bytes are never fewer than characters, so characters need counting only when the byte total
  // exceeds kLongestText.
  if (bytes > kLongestText) {
    for (std::string_view part : parts) characters += length(part);
    if (characters > kLongestText)
      throw std::runtime_error("ORA-01489: result of string concatenation is too long");
  }
  std::string out;
  out.reserve(bytes);
  for (std::string_view part : parts) out += part;
  return out;
}

std::string substr(std::string_view s, long long start, std::optional<long long> count) {
  const std::u32string cps = decode(s);
  const auto len = static_cast<long long>(cps.size());
  // Start 0 is taken as 1 and a negative start counts from the end: with 5 characters, -2 becomes
  // 4.
  if (start == 0) start = 1;
  if (start < 0) start = len + start + 1;
  // A start before the first or after the last character, or a count below 1, gives an empty
  // string.
  if (start < 1 || start > len) return {};
  long long n = len - start + 1;
  if (count) {
    if (*count < 1) return {};
    if (*count < n) n = *count;
  }
  return encode(std::u32string_view(cps).substr(static_cast<std::size_t>(start - 1),
                                                static_cast<std::size_t>(n)));
}

std::string ltrim(std::string_view s, std::string_view set) {
  // ASCII input is trimmed on bytes; when every byte is in set, find_first_not_of gives npos and
  // the min turns the result empty.
  if (is_ascii(s) && is_ascii(set))
    return std::string(s.substr(std::min(s.find_first_not_of(set), s.size())));
  const std::u32string cps = decode(s), chars = decode(set);
  std::size_t i = 0;
  while (i < cps.size() && chars.find(cps[i]) != std::u32string::npos) ++i;
  return encode(std::u32string_view(cps).substr(i));
}

std::string rtrim(std::string_view s, std::string_view set) {
  // npos + 1 wraps to 0, so a text made only of set's characters trims to empty.
  if (is_ascii(s) && is_ascii(set)) return std::string(s.substr(0, s.find_last_not_of(set) + 1));
  const std::u32string cps = decode(s), chars = decode(set);
  std::size_t n = cps.size();
  while (n > 0 && chars.find(cps[n - 1]) != std::u32string::npos) --n;
  return encode(std::u32string_view(cps).substr(0, n));
}

// The lookup dialogs map a search value with the same functions, so that it meets UPPER(column).
std::string upper(std::string_view s) { return to_upper_latin(s); }
std::string lower(std::string_view s) { return to_lower_latin(s); }

bool like(std::string_view s, std::string_view pattern, std::optional<std::string_view> escape) {
  std::optional<char32_t> esc;
  if (escape) {
    const std::u32string e = decode(*escape);
    if (e.size() != 1)
      throw std::runtime_error("ORA-01425: escape character must be character string of length 1");
    esc = e[0];
  }
  const std::vector<PatternChar> p = compile(decode(pattern), esc);
  const std::u32string text = decode(s);
  // Greedy match with one backtrack point: the last % seen.
  std::size_t ti = 0, pi = 0, star_p = std::string::npos, star_t = 0;
  while (ti < text.size()) {
    if (pi < p.size() && p[pi].kind != PatternChar::Many &&
        (p[pi].kind == PatternChar::One || p[pi].c == text[ti])) {
      ++ti;
      ++pi;
    } else if (pi < p.size() && p[pi].kind == PatternChar::Many) {
      star_p = pi++;
      star_t = ti;
    } else if (star_p != std::string::npos) {
      pi = star_p + 1;
      ti = ++star_t;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi].kind == PatternChar::Many) ++pi;
  return pi == p.size();
}

long long instr(std::string_view s, std::string_view sub, long long position,
                long long occurrence) {
  if (occurrence < 1) throw std::runtime_error("ORA-01428: argument is out of range");
  const std::u32string text = decode(s), needle = decode(sub);
  const auto len = static_cast<long long>(text.size());
  const auto nlen = static_cast<long long>(needle.size());
  // A zero position, an empty needle, a needle longer than the text or a position outside it
  // answers 0, the not-found result.
  if (position == 0 || nlen == 0 || nlen > len || position > len || position < -len) return 0;
  auto matches = [&](long long at) {  // at: 0-based
    return std::u32string_view(text).substr(static_cast<std::size_t>(at),
                                            static_cast<std::size_t>(nlen)) == needle;
  };
  long long found = 0;
  if (position > 0) {
    for (long long at = position - 1; at + nlen <= len; ++at)
      if (matches(at) && ++found == occurrence) return at + 1;
  } else {
    // A negative position searches backward from len + position, capped so the needle fits: in
    // "abcabc", "bc" from -1 starts at index 4 and returns 5.
    for (long long at = std::min(len + position, len - nlen); at >= 0; --at)
      if (matches(at) && ++found == occurrence) return at + 1;
  }
  return 0;
}

// The matches are counted first, so the result's length is known before it is built.
std::string replace(std::string_view s, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(s);
  std::size_t matches = 0;
  // Matches are counted left to right without overlap, the same way the loop below replaces them.
  for (std::size_t hit = s.find(from); hit != std::string_view::npos;
       hit = s.find(from, hit + from.size()))
    ++matches;
  const auto longer = [&](std::size_t s_size, std::size_t from_size, std::size_t to_size) {
    const auto n = static_cast<long long>(matches);
    return static_cast<long long>(s_size) +
               n * (static_cast<long long>(to_size) - static_cast<long long>(from_size)) >
           static_cast<long long>(kLongestText);
  };
  // The byte estimate is checked first and characters are counted only when it exceeds the limit:
  // "aaa" with "a" replaced by "bb" gives 3 + 3 * 1 = 6.
  if (longer(s.size(), from.size(), to.size()) && longer(length(s), length(from), length(to)))
    too_long();
  std::string out;
  std::size_t at = 0;
  for (std::size_t hit; (hit = s.find(from, at)) != std::string_view::npos;
       at = hit + from.size()) {
    out += s.substr(at, hit - at);
    out += to;
  }
  out += s.substr(at);
  return out;
}

// Oracle's longest text (32767 characters in PL/SQL) bounds the width, so a huge width cannot
// exhaust memory.
std::string pad(std::string_view s, long long width, std::string_view fill, bool left) {
  // A width below 1 gives an empty string, and one above kLongestText throws before any decoding.
  if (width < 1) return {};
  if (width > static_cast<long long>(kLongestText)) too_long();
  const std::u32string text = decode(s), f = decode(fill);
  const auto w = static_cast<std::size_t>(width);
  // Text at least width characters long is cut to width characters rather than padded.
  if (text.size() >= w) return encode(std::u32string_view(text).substr(0, w));
  // An empty fill cannot pad, so a shorter text yields an empty string.
  if (f.empty()) return {};
  std::u32string padding;
  while (padding.size() < w - text.size()) padding += f[padding.size() % f.size()];
  return encode(left ? padding + text : text + padding);
}

}  // namespace calha::dialect::oracle
