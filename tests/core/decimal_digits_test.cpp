// A double's text as the decimal number it stands for: 15 significant digits, no trailing zeros
// and none of the binary value's last digits, on values that show the difference.
#include "core/decimal_digits.h"

#include <gtest/gtest.h>

#include <cmath>

namespace calha {
namespace {

// A double shows as the decimal number it stands for: the binary value's last digits, which no
// NUMBER of Oracle's has, never show.
TEST(DecimalDigits, TextIsTheDecimalNumber) {
  const std::pair<double, const char*> cases[] = {
      {1.1 * 3, "3.3"},
      {55505.100000000006, "55505.1"},
      {0.1 + 0.2, "0.3"},
      {0 * -1.5, "0"},
      {-0.5, "-0.5"},
      {0.0001, "0.0001"},
      {12, "12"},
      {-2.5e-7, "-0.00000025"},
      {1e20, "100000000000000000000"},
      {123456789012345678.0, "123456789012346000"},
      {1.5e45, "1.5E+45"},
      {-1e-45, "-1E-45"},
      {HUGE_VAL, "Inf"},
      {-HUGE_VAL, "-Inf"},
      {std::nan(""), "Nan"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(decimal_text(value), text) << value;
}

TEST(DecimalDigits, FifteenSignificantDigitsWithoutTrailingZeros) {
  const DecimalDigits d = decimal_digits(-1234.5);
  EXPECT_TRUE(d.negative);
  EXPECT_EQ(d.digits, "12345");
  EXPECT_EQ(d.point, 4);
  EXPECT_EQ(decimal_digits(0.000999999999999999999).digits, "1");
  EXPECT_EQ(decimal_digits(0.000999999999999999999).point, -2);
  EXPECT_TRUE(decimal_digits(-0.0).is_zero());
  EXPECT_TRUE(decimal_digits(std::nan("")).is_zero());
}

}  // namespace
}  // namespace calha
