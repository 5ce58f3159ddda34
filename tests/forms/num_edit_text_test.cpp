// Reading a numeric edit's text and writing its two formats, with Brazilian and English
// separators.
#include "forms/num_edit_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace calha {
namespace {

// Separators with a full stop for decimals and a comma for thousands. A default FormatSettings is
// the Brazilian case in these tests: a decimal comma and full stops between thousands, as the
// cases below show.
FormatSettings english() {
  FormatSettings s;
  s.decimal_separator = '.';
  s.thousand_separator = ',';
  return s;
}

TEST(NumEditText, TextToValue) {
  constexpr double kMax = std::numeric_limits<double>::max();
  struct Case {
    std::string text;
    double value;
    bool english = false;
  };
  // Worked cases: in "1,2,3" only the first comma is read as the decimal point, so it gives 1.23.
  // In "1e3" the letter is dropped, giving 13. Four hundred nines stop at the largest double and
  // do not overflow to infinity. A text equal to the name passed as the second argument reads 0,
  // while "NumEdit12" keeps its trailing 12.
  const Case cases[] = {
      {"", 0},
      {"-", 0},
      {"abc", 0},
      {"12,5", 12.5},
      {"-1.234,5", -1234.5},
      {"1,2,3", 1.23},
      {"5-", 5},
      {"--5", -5},
      {"12.5", 125},  // the full stop is Brazil's thousands separator
      {"R$ 1.234,50", 1234.5},
      {"1\u00a0234,5", 1234.5},  // a no-break space from a pasted text
      {"- 5", -5},
      {" -5", 5},  // the minus sign counts only as the first character
      {",5", 0.5},
      {"-,5", -0.5},
      {"5,", 5},
      {"0012", 12},
      {"1e3", 13},
      {"-0", 0},
      {"NumEdit1", 0},  // the control's own name
      {"NumEdit12", 12},
      {std::string(400, '9'), kMax},
      {"-" + std::string(400, '9'), -kMax},
      {"0," + std::string(400, '0') + "1", 0},
      {"1,234.5", 1234.5, true},
      {"12,5", 125, true},
      {"-1.2.3", -1.23, true},
      {"12.50", 12.5, true},
  };
  for (const auto& c : cases) {
    // The trace is cut to 40 characters so that the 400-digit cases stay readable in a failure
    // message.
    SCOPED_TRACE(c.text.substr(0, 40));
    // EXPECT_EQ compares doubles exactly, so each expected value must be exactly what the reading
    // returns, not merely close to it.
    EXPECT_EQ(TextToValue(c.text, "NumEdit1", c.english ? english() : FormatSettings()), c.value);
  }
}

TEST(NumEditText, EditingAndDisplayFormats) {
  struct Case {
    double value;
    int decimals;
    const char* editing;
    const char* display;
    const char* editing_en;
    const char* display_en;
  };
  // Worked cases: the editing format never groups thousands and the display format does. Values
  // are rounded to the given decimals: 999.999 at 2 becomes 1000,00, -0.001 at 2 loses its sign
  // and becomes 0,00, and 0.5 at 0 becomes 1. Twenty decimals of 0.1 still print as a 1 followed
  // by zeros.
  const Case cases[] = {
      {0, 2, "0,00", "0,00", "0.00", "0.00"},
      {1, 0, "1", "1", "1", "1"},
      {12.5, 2, "12,50", "12,50", "12.50", "12.50"},
      {1234.5, 2, "1234,50", "1.234,50", "1234.50", "1,234.50"},
      {-1234567.891, 3, "-1234567,891", "-1.234.567,891", "-1234567.891", "-1,234,567.891"},
      {999.999, 2, "1000,00", "1.000,00", "1000.00", "1,000.00"},
      {123456, 0, "123456", "123.456", "123456", "123,456"},
      {-0.001, 2, "0,00", "0,00", "0.00", "0.00"},
      {0.5, 0, "1", "1", "1", "1"},
      {0.1, 20, "0,10000000000000000000", "0,10000000000000000000", "0.10000000000000000000",
       "0.10000000000000000000"},
  };
  const FormatSettings br;
  const FormatSettings en = english();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.editing);
    EXPECT_EQ(editing_format(c.value, c.decimals, br), c.editing);
    EXPECT_EQ(display_format(c.value, c.decimals, br), c.display);
    EXPECT_EQ(editing_format(c.value, c.decimals, en), c.editing_en);
    EXPECT_EQ(display_format(c.value, c.decimals, en), c.display_en);
  }
}

TEST(NumEditText, TheEditingFormatReadsBackAsItsValue) {
  for (const double value : {0.0, 12.5, -1234.56, 1e15, 123456789.123}) {
    SCOPED_TRACE(value);
    for (const FormatSettings& s : {FormatSettings(), english()}) {
      // A round trip at three decimals, in both separator settings: the text of either format must
      // read back as exactly the starting value. This includes the grouped display text and a
      // value of 1e15.
      EXPECT_EQ(TextToValue(editing_format(value, 3, s), "NumEdit1", s), value);
      EXPECT_EQ(TextToValue(display_format(value, 3, s), "NumEdit1", s), value);
    }
  }
}

}  // namespace
}  // namespace calha
