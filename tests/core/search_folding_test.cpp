// Folding for search: what a person types without accents or capitals finds what the report
// prints with them, and a match in the folded text maps back onto the original's own bytes.
#include "core/search_folding.h"

#include <gtest/gtest.h>

namespace calha {
namespace {

TEST(SearchFolding, CaseAndAccentsGoOtherCharactersStay) {
  const struct {
    const char* text;
    const char* folded;
  } cases[] = {
      {"Mestiço", "mestico"},
      {"NÃO CONFORME", "nao conforme"},
      {"São João", "sao joao"},
      {"Ação Ñandú Ÿ", "acao nandu y"},
      {"ÀÁÂÃÄÅ àáâãäå", "aaaaaa aaaaaa"},
      {"ÈÉÊË ÌÍÎÏ ÒÓÔÕÖØ ÙÚÛÜ Ýÿ", "eeee iiii oooooo uuuu yy"},
      {"Æsir Œuvre Straße", "aesir oeuvre strasse"},
      {"Łódź Čech Ğül İzmir ı ſ", "lodz cech gul izmir i s"},
      {"105173949558380", "105173949558380"},
      {"(SISBOV) Cota Hilton", "(sisbov) cota hilton"},
      {"2,5 a 36 meses", "2,5 a 36 meses"},
      {"Ω × ÷ € 𝄞", "Ω × ÷ € 𝄞"},        // outside the Latin blocks: kept as they are
      {"e\xCC\x81 a\xCC\x83o", "e ao"},  // accents written apart are dropped
      {"a\xC2\xA0"
       "b",
       "a b"},  // no-break space
      {"a\xFF"
       "b",
       "a\xFF"
       "b"},  // a byte that is not UTF-8 stays itself
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(fold_for_search(c.text).text, c.folded);
  }
}

TEST(SearchFolding, EachFoldedByteKnowsTheOriginalCharacterItCameFrom) {
  // "aç" + "ß" + "e" and a combining acute: bytes 0 | 1-2 | 3-4 | 5 and 6-7.
  const std::string text =
      "aç\xC3\x9F"
      "e\xCC\x81";
  const FoldedText folded = fold_for_search(text);
  ASSERT_EQ(folded.text, "acsse");
  EXPECT_EQ(folded.from, (std::vector<std::uint32_t>{0, 1, 3, 3, 5}));
  // Both letters of ß end where ß ends; the e takes its accent with it.
  EXPECT_EQ(folded.to, (std::vector<std::uint32_t>{1, 3, 5, 5, 8}));
}

}  // namespace
}  // namespace calha
