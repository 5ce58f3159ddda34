// A value as people read it, on the grid, on paper and in the preview's page box alike. The first
// rows are where the grid and the printed report once gave two answers.
#include "core/display_text.h"

#include <gtest/gtest.h>

namespace calha {
namespace {

TEST(DisplayText, AValueReadsTheSameOnScreenAndOnPaper) {
  FormatSettings brazil;
  FormatSettings other;
  other.decimal_separator = '.';
  other.date_separator = '-';
  const struct {
    Value value;
    std::string brazilian, other;
  } cases[] = {
      // Numbers as Oracle shows a NUMBER: 15 significant digits, never the binary value's 17,
      // and no exponent within 40 digits of the point.
      {Value::float64(0.1 + 0.2), "0,3", "0.3"},
      {Value::float64(1e16 + 2), "10000000000000000", "10000000000000000"},
      {Value::float64(1e15), "1000000000000000", "1000000000000000"},
      {Value::float64(123456789012345678.0), "123456789012346000", "123456789012346000"},
      {Value::float64(1.0 / 3), "0,333333333333333", "0.333333333333333"},
      {Value::float64(12.5), "12,5", "12.5"},
      {Value::float64(-0.25), "-0,25", "-0.25"},
      {Value::float64(3.0), "3", "3"},
      {Value::float64(-0.0), "0", "0"},
      {Value::float64(0.00001), "0,00001", "0.00001"},
      {Value::float64(1.5e45), "1,5E+45", "1.5E+45"},
      {Value::currency(1234.5), "1234,5", "1234.5"},
      // Whole kinds keep every digit.
      {Value::int64(10000000000000002), "10000000000000002", "10000000000000002"},
      {Value::int16(-42), "-42", "-42"},
      {Value::null(), "", ""},
      {Value(), "", ""},
      {Value::date_time(DateTime::from_date(2024, 3, 5)), "05/03/2024", "05-03-2024"},
      {Value::date_time(DateTime::from_parts(2024, 3, 5, 14, 7, 9)), "05/03/2024 14:07:09",
       "05-03-2024 14:07:09"},
      {Value::wide_text("Não Conforme"), "Não Conforme", "Não Conforme"},
      {Value::blob({1, 2, 3}), "(BLOB)", "(BLOB)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(display_text(c.value, brazil), c.brazilian) << c.value.as_text();
    EXPECT_EQ(display_text(c.value, other), c.other) << c.value.as_text();
    std::string appended = "[";
    append_display_text(appended, c.value, brazil);
    EXPECT_EQ(appended, "[" + c.brazilian) << c.value.as_text();
  }
}

}  // namespace
}  // namespace calha
