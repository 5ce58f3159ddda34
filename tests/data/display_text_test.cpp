/*
 * Checks that display_text writes each kind of value as grid text, under default settings and
 * under settings with other separators; a null and an empty Value both show nothing, and 3.0 shows
 * as "3".
 */
#include "data/display_text.h"

#include <gtest/gtest.h>

namespace calha {
namespace {

TEST(DisplayText, ValuesAsAGridShowsThem) {
  FormatSettings brazil;
  FormatSettings other;
  // Only the decimal and date separators change, so integers, times, text and blobs must read the
  // same under both settings.
  other.decimal_separator = '.';
  other.date_separator = '-';
  const struct {
    Value value;
    std::string brazilian, other;
  } cases[] = {
      {Value::null(), "", ""},
      {Value(), "", ""},
      {Value::int16(-42), "-42", "-42"},
      {Value::int64(1234567), "1234567", "1234567"},
      {Value::float64(12.5), "12,5", "12.5"},
      {Value::float64(-0.25), "-0,25", "-0.25"},
      {Value::float64(3.0), "3", "3"},
      {Value::currency(1234.5), "1234,5", "1234.5"},
      {Value::date_time(DateTime::from_date(2024, 3, 5)), "05/03/2024", "05-03-2024"},
      {Value::date_time(DateTime::from_parts(2024, 3, 5, 14, 7, 9)), "05/03/2024 14:07:09",
       "05-03-2024 14:07:09"},
      {Value::wide_text("Não Conforme"), "Não Conforme", "Não Conforme"},
      {Value::blob({1, 2, 3}), "(BLOB)", "(BLOB)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(display_text(c.value, brazil), c.brazilian) << c.value.as_text();
    EXPECT_EQ(display_text(c.value, other), c.other) << c.value.as_text();
  }
}

}  // namespace
}  // namespace calha
