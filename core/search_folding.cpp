// Folding for search is a table from the letters of the Latin-1 Supplement and Latin Extended-A
// blocks, lower-cased first, to their base letters: the characters Brazilian names and the
// report's texts use, and the ones a person types without the accent.
#include "core/search_folding.h"

#include "core/text.h"

namespace calha {
namespace {

// The base letters of U+00E0..U+00FF (lower case; 0 for a character kept as it is).
constexpr std::string_view kLatin1[32] = {"a", "a", "a", "a", "a", "a", "ae", "c", "e",  "e", "e",
                                          "e", "i", "i", "i", "i", "d", "n",  "o", "o",  "o", "o",
                                          "o", "",  "o", "u", "u", "u", "u",  "y", "th", "y"};

// The base letters of U+0100..U+017F, lower case and upper case alike (the table is read after
// lower-casing, so only the lower-case letters matter, but both are listed for reading).
constexpr std::string_view kExtendedA[128] = {
    "a", "a", "a",  "a",  "a", "a", "c", "c", "c", "c", "c", "c", "c", "c", "d", "d",   // 0100
    "d", "d", "e",  "e",  "e", "e", "e", "e", "e", "e", "e", "e", "g", "g", "g", "g",   // 0110
    "g", "g", "g",  "g",  "h", "h", "h", "h", "i", "i", "i", "i", "i", "i", "i", "i",   // 0120
    "i", "i", "ij", "ij", "j", "j", "k", "k", "k", "l", "l", "l", "l", "l", "l", "l",   // 0130
    "l", "l", "l",  "n",  "n", "n", "n", "n", "n", "n", "n", "n", "o", "o", "o", "o",   // 0140
    "o", "o", "oe", "oe", "r", "r", "r", "r", "r", "r", "s", "s", "s", "s", "s", "s",   // 0150
    "s", "s", "t",  "t",  "t", "t", "t", "t", "u", "u", "u", "u", "u", "u", "u", "u",   // 0160
    "u", "u", "u",  "u",  "w", "w", "y", "y", "y", "z", "z", "z", "z", "z", "z", "s"};  // 0170

// Folds the text, handing each piece of the result to `append(bytes, from, to)` with the bytes
// of the original character it came from (an ASCII character as `append(char, from)`); an accent
// written apart extends the letter before it through `extend(from, to)`.
template <typename... Parts>
struct Overloaded : Parts... {
  using Parts::operator()...;
};

template <typename Append, typename Extend>
void fold(std::string_view utf8, Append append, Extend extend) {
  std::string encoded;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto from = static_cast<std::uint32_t>(i);
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x80) {  // ASCII, the usual case: one byte for one
      ++i;
      append(byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a')
                                        : static_cast<char>(byte),
             from);
      continue;
    }
    const char32_t original = next_code_point(utf8, i);
    const auto to = static_cast<std::uint32_t>(i);
    const char32_t c = to_lower_latin(original);
    if (c == 0xFFFD && utf8.substr(from, to - from) != "\xEF\xBF\xBD") {
      append(utf8.substr(from, to - from), from, to);  // a byte that is not UTF-8
    } else if (c >= 0x300 && c <= 0x36F) {
      extend(from, to);
    } else if (c == 0xA0) {
      append(" ", from, to);
    } else if (c == 0xDF) {
      append("ss", from, to);
    } else if (c >= 0xE0 && c <= 0xFF && !kLatin1[c - 0xE0].empty()) {
      append(kLatin1[c - 0xE0], from, to);
    } else if (c >= 0x100 && c <= 0x17F) {
      append(kExtendedA[c - 0x100], from, to);
    } else {
      encoded.clear();
      append_utf8(encoded, c);
      append(encoded, from, to);
    }
  }
}

}  // namespace

FoldedText fold_for_search(std::string_view utf8) {
  FoldedText out;
  out.text.reserve(utf8.size());
  out.from.reserve(utf8.size());
  out.to.reserve(utf8.size());
  fold(utf8,
       Overloaded{[&](char c, std::uint32_t from) {
                    out.text += c;
                    out.from.push_back(from);
                    out.to.push_back(from + 1);
                  },
                  [&](std::string_view bytes, std::uint32_t from, std::uint32_t to) {
                    out.text += bytes;
                    out.from.insert(out.from.end(), bytes.size(), from);
                    out.to.insert(out.to.end(), bytes.size(), to);
                  }},
       // An accent written apart belongs to the letter before it: a match on the letter covers it.
       [&](std::uint32_t from, std::uint32_t to) {
         for (auto k = out.to.size(); k > 0 && out.to[k - 1] == from; --k) out.to[k - 1] = to;
       });
  return out;
}

void fold_for_search(std::string_view utf8, std::string& out) {
  out.clear();
  fold(utf8,
       Overloaded{[&](char c, std::uint32_t) { out += c; },
                  [&](std::string_view bytes, std::uint32_t, std::uint32_t) { out += bytes; }},
       [](std::uint32_t, std::uint32_t) {});
}

}  // namespace calha
