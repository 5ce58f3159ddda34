// Numbers written and read with the platform's format settings: fixed-point text with Brazil's
// separators and others, and numbers typed with the decimal separator; tables of cases.
#include "core/format_settings.h"

#include <gtest/gtest.h>

#include <string>

namespace calha {
namespace {

// The default settings write Brazil's separators. The cases show rounding on the decimal number
// rather than the binary one (2.675 gives 2,68 and 1.005 gives 1,01), halves going away from zero
// (-2.5 gives -3), and a negative that rounds to zero losing its sign (-0.004 gives 0,00). Digits
// past the fifteenth print as zeros.
TEST(FormatSettings, FixedPointTextWithBrazilianSeparators) {
  const FormatSettings br;
  struct Case {
    double value;
    int decimals;
    bool thousands;
    std::string text;
  };
  const Case cases[] = {
      {1234.5, 2, true, "1.234,50"},
      {1234.5, 2, false, "1234,50"},
      {-1234567.891, 2, true, "-1.234.567,89"},
      {0.005, 2, true, "0,01"},
      {-0.004, 2, true, "0,00"},
      {999.5, 0, true, "1.000"},
      {123, 0, true, "123"},
      {123456, 0, true, "123.456"},
      {2.675, 2, false, "2,68"},
      {0, 3, true, "0,000"},
      {1.005, 2, false, "1,01"},
      {-2.5, 0, false, "-3"},
      {0.1, 20, false, "0,10000000000000000000"},
      {0.000123, 2, false, "0,00"},
      {0.0051, 2, false, "0,01"},
      {99.995, 2, true, "100,00"},
      {1e20, 2, true, "100.000.000.000.000.000.000,00"},
      {123456789012345.6, 0, false, "123456789012346"},
      {1234567890123456789.0, 0, false, "1234567890123460000"},
      {1e300, 1, false, "1" + std::string(300, '0') + ",0"},
      {1.5, 255, false, "1," + std::string(1, '5') + std::string(254, '0')},
  };
  // The trace names a failing case by its expected text.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(br.format_fixed(c.value, c.decimals, c.thousands), c.text);
  }
}

// With the roles swapped, 1234567.25 to one place rounds to 1,234,567.3, and a comma no longer
// reads as the decimal point.
TEST(FormatSettings, OtherSeparators) {
  FormatSettings us;
  us.decimal_separator = '.';
  us.thousand_separator = ',';
  EXPECT_EQ(us.format_fixed(1234567.25, 1, true), "1,234,567.3");
  EXPECT_EQ(*us.parse_number("12.5"), 12.5);
  EXPECT_FALSE(us.parse_number("12,5").has_value());
}

// Reading allows surrounding spaces, a sign, a leading comma and an exponent. It refuses a
// thousands separator, a bare sign or exponent, and trailing letters.
TEST(FormatSettings, ParsesNumbersTypedWithTheDecimalSeparator) {
  const FormatSettings br;
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  const Case cases[] = {
      {"5", true, 5},       {" 12 ", true, 12}, {"-3,5", true, -3.5},  {"+7", true, 7},
      {"1,5e2", true, 150}, {"12.5", false, 0}, {"1.234,5", false, 0}, {"", false, 0},
      {"abc", false, 0},    {"5x", false, 0},   {",5", true, 0.5},     {"1e", false, 0},
      {"-", false, 0},
  };
  // The assertion stops a case whose acceptance differs, so the value is only read when there is
  // one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto v = br.parse_number(c.text);
    ASSERT_EQ(v.has_value(), c.ok);
    if (c.ok) {
      EXPECT_DOUBLE_EQ(*v, c.value);
    }
  }
}

}  // namespace
}  // namespace calha
