// Numbers typed in settings and shown in text do not follow the C locale: a host that switches
// it to one with a decimal comma must not make "12,5" read as 12, nor 0.5 print as "0,5" where a
// full stop belongs.
#include <gtest/gtest.h>

#include <cstdio>

#include "core/decimal_digits.h"
#include "core/format_settings.h"
#include "tests/support/comma_locale.h"

namespace calha {
namespace {

TEST(CLocale, NumbersAreReadAndWrittenAlike) {
  const test::CommaDecimalLocale comma;
  char printed[16];
  std::snprintf(printed, sizeof printed, "%.1f", 0.5);
  ASSERT_STREQ(printed, "0,5");  // the locale is in force

  const FormatSettings br;
  EXPECT_EQ(br.parse_number("12,5"), 12.5);
  EXPECT_EQ(br.parse_number("-1,25e2"), -125.0);
  EXPECT_EQ(br.format_fixed(1234.5, 2, true), "1.234,50");
  FormatSettings us;
  us.decimal_separator = '.';
  us.thousand_separator = ',';
  EXPECT_EQ(us.parse_number("12.5"), 12.5);
  EXPECT_EQ(us.parse_number("12,5"), std::nullopt);
  EXPECT_EQ(decimal_text(1.1 * 3), "3.3");
  EXPECT_EQ(decimal_text(-0.5), "-0.5");
}

}  // namespace
}  // namespace calha
