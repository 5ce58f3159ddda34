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

#ifndef _WIN32
TEST(Text, LinuxEightBitTextIsUtf8) { EXPECT_EQ(ansi_to_utf8("Não"), "Não"); }
#endif

}  // namespace
}  // namespace calha
