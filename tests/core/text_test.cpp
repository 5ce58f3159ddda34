// The text routines: UTF-8 and UTF-16 both ways, malformed input, ASCII and Latin case mapping for
// every Portuguese letter, and short excerpts of long names cut on a character boundary.
#include "core/text.h"

#include <gtest/gtest.h>

namespace calha {
namespace {

TEST(Text, Utf8AndUtf16RoundTrip) {
  const std::string samples[] = {"", "abc", "Não Conforme", "Serviço de Inspeção", "€", "𝄞 clef"};
  for (const auto& s : samples) {
    SCOPED_TRACE(s);
    EXPECT_EQ(utf16_to_utf8(utf8_to_utf16(s)), s);
  }
  EXPECT_EQ(utf8_to_utf16("ã"), std::u16string(1, char16_t{0xE3}));
  EXPECT_EQ(utf8_to_utf16("𝄞").size(), 2u);
}

TEST(Text, MalformedInputBecomesReplacementCharacters) {
  EXPECT_EQ(utf8_to_utf16("a\xFF"
                          "b"),
            (std::u16string{u'a', char16_t{0xFFFD}, u'b'}));
  EXPECT_EQ(utf8_to_utf16("\xC3"), std::u16string(1, char16_t{0xFFFD}));
  EXPECT_EQ(utf8_to_utf16("\xC0\xAF"), (std::u16string{char16_t{0xFFFD}, char16_t{0xFFFD}}));
  EXPECT_EQ(utf16_to_utf8(std::u16string(1, char16_t{0xD800})), "\xEF\xBF\xBD");
}

TEST(Text, AsciiCaseFolding) {
  EXPECT_EQ(to_upper_ascii("Get_Empresa ã"), "GET_EMPRESA ã");
  EXPECT_EQ(to_lower_ascii("SEQUENCIA"), "sequencia");
  EXPECT_TRUE(iequals_ascii("Server Name", "SERVER NAME"));
  EXPECT_FALSE(iequals_ascii("SERVER NAME ", "SERVER NAME"));
}

// Every Portuguese letter both ways, the pairs that break the blocks' patterns, and what must stay.
TEST(Text, LatinCaseMapping) {
  struct Case {
    const char* text;
    const char* upper;
    const char* lower;
  };
  const Case cases[] = {
      {"ação é último", "AÇÃO É ÚLTIMO", "ação é último"},
      {"ÁÀÂÃÉÊÍÓÔÕÚÜÇ", "ÁÀÂÃÉÊÍÓÔÕÚÜÇ", "áàâãéêíóôõúüç"},
      {"áàâãéêíóôõúüç", "ÁÀÂÃÉÊÍÓÔÕÚÜÇ", "áàâãéêíóôõúüç"},
      {"ñ ø þ ÿ Ÿ", "Ñ Ø Þ Ÿ Ÿ", "ñ ø þ ÿ ÿ"},
      {"ő ł ž č ğ ŋ", "Ő Ł Ž Č Ğ Ŋ", "ő ł ž č ğ ŋ"},
      {"İ ı ſ", "İ I S", "i ı ſ"},
      {"ß ĸ ŉ µ × ÷ ª º", "ß ĸ ŉ µ × ÷ ª º", "ß ĸ ŉ µ × ÷ ª º"},  // no one-letter pair here
      {"ǅ ƀ ω € 𝄞", "ǅ ƀ ω € 𝄞", "ǅ ƀ ω € 𝄞"},                    // outside Latin-1 and Ext-A
      {"a\xFF\xC3 b", "A\xFF\xC3 B", "a\xFF\xC3 b"},              // not UTF-8: kept byte for byte
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(to_upper_latin(c.text), c.upper);
    EXPECT_EQ(to_lower_latin(c.text), c.lower);
  }
}

// Each letter of the two blocks that has a pair maps back to itself through it.
TEST(Text, LatinCasePairsRoundTrip) {
  int pairs = 0;
  for (char32_t c = 0; c < 0x180; ++c) {
    const char32_t lower = to_lower_latin(c);
    if (lower == c || c == 0x130) continue;
    ++pairs;
    EXPECT_EQ(to_upper_latin(lower), c) << std::hex << static_cast<unsigned>(c);
  }
  EXPECT_EQ(pairs, 26 + 30 + 62);  // ASCII, Latin-1 Supplement, Latin Extended-A (Ÿ among them)
}

#ifndef _WIN32
// A name quoted in an error is cut to a short excerpt, on a character boundary.
TEST(Text, ExcerptsOfLongNames) {
  EXPECT_EQ(excerpt("CODIGO_EMPRESA"), "CODIGO_EMPRESA");
  EXPECT_EQ(excerpt(std::string(40, 'A')), std::string(40, 'A'));
  EXPECT_EQ(excerpt(std::string(41, 'A')), std::string(40, 'A') + "…");
  EXPECT_EQ(excerpt("ação", 2), "aç…");
  EXPECT_EQ(excerpt(std::string(130000, 'X')).size(), 40u + std::string("…").size());

  const std::string name(130000, 'N');
  const std::string shown = shown_message("no such column: " + name + " (at 1)");
  EXPECT_EQ(shown, "no such column: " + std::string(40, 'N') + "… (at 1)");
  EXPECT_EQ(shown_message("Falha ao preparar a instrução: near \"X\": syntax error"),
            "Falha ao preparar a instrução: near \"X\": syntax error");
  const std::string words = shown_message(std::string(5000, 'a').replace(0, 5000, 2500, ' '));
  EXPECT_LE(words.size(), kLongestMessage + 3);
}

TEST(Text, LinuxEightBitTextIsUtf8) { EXPECT_EQ(ansi_to_utf8("Não"), "Não"); }
#endif

}  // namespace
}  // namespace calha
