// The translation and the ORA_ functions' number text do not follow the C locale: under one with a
// decimal comma, a day count still goes into the SQL with a full stop and Oracle's numbers still
// read and print as Oracle's.
#include <gtest/gtest.h>

#include "data/dialect/oracle_number.h"
#include "data/dialect/translator.h"
#include "tests/support/comma_locale.h"

namespace calha::dialect {
namespace {

TEST(CLocale, TranslationAndNumberTextKeepTheFullStop) {
  const test::CommaDecimalLocale comma;
  EXPECT_EQ(translate("SELECT TIMESTAMP '2024-01-05 12:00:00' T FROM DUAL").sql,
            "SELECT 45296.5 AS \"T\"");
  EXPECT_EQ(oracle::number_text(0.5), ".5");
  EXPECT_EQ(oracle::number_text(1234.5678), "1234.5678");
  EXPECT_EQ(oracle::parse_number("2.5"), 2.5);
  EXPECT_EQ(oracle::round_to(2.675, 2), 2.68);
  EXPECT_EQ(oracle::format_number(1234.5, "9G999D99"), " 1,234.50");
}

}  // namespace
}  // namespace calha::dialect
