// Marker substitution in one line: every occurrence left to right, exact case, no rescanning of a
// replacement, and an empty marker, as a table of cases.
#include "core/substitui_texto.h"

#include <gtest/gtest.h>

namespace calha {
namespace {

TEST(SubstituiTexto, LeftToRightWithoutRescanning) {
  struct Case {
    const char* text;
    const char* find;
    const char* replacement;
    const char* expected;
  };
  const Case cases[] = {
      {"aaa", "aa", "b", "ba"},
      {"aba", "a", "aa", "aabaa"},
      {"abc", "", "x", "abc"},
      {"", "a", "b", ""},
      {"/*AND*/", "/*AND*/", " AND R.X = 'NE'", " AND R.X = 'NE'"},
      {"x /*AND*/ y /*AND*/", "/*AND*/", "Z", "x Z y Z"},
      {"/*and*/", "/*AND*/", "Z", "/*and*/"},
      {"abab", "ab", "", ""},
      {"Não Conforme", "ã", "a", "Nao Conforme"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SubstituiTexto(c.text, c.find, c.replacement), c.expected);
  }
}

}  // namespace
}  // namespace calha
