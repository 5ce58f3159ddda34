// What a field prints for each kind of value and display format (Brazilian separators).
#include "report/display_format.h"

#include <gtest/gtest.h>

#include "core/format_settings.h"

namespace calha {
namespace {

// Every case prints through the process-wide format settings, so the test swaps them for the
// defaults and puts the machine's own back at the end.
TEST(DisplayFormat, ValuesPrintAsAPersonReadsThem) {
  // This copy is what gets restored once the cases are done.
  const FormatSettings system = FormatSettings::process();
  FormatSettings::process() = FormatSettings{};  // Brazilian, whatever the machine says
  // A date with no time of day prints without a time even under General. The moment below carries
  // 09:05:07, which shows its seconds under General and drops them under DateTime.
  const DateTime day = DateTime::from_date(2026, 12, 14);
  const DateTime moment = DateTime::from_parts(2026, 12, 14, 9, 5, 7);
  struct Case {
    Value value;
    DisplayFormat format;
    const char* printed;
  } cases[] = {
      {Value::null(), DisplayFormat::General, ""},
      {Value(), DisplayFormat::Date, ""},
      {Value::ansi_text("Não Conforme"), DisplayFormat::General, "Não Conforme"},
      {Value::int64(4045), DisplayFormat::General, "4045"},
      {Value::int64(-7), DisplayFormat::General, "-7"},
      {Value::float64(12.0), DisplayFormat::General, "12"},
      {Value::float64(2.5), DisplayFormat::General, "2,5"},
      {Value::float64(1.0 / 3), DisplayFormat::General, "0,333333333333333"},
      {Value::currency(10.25), DisplayFormat::General, "10,25"},
      {Value::date_time(day), DisplayFormat::General, "14/12/2026"},
      {Value::date_time(moment), DisplayFormat::General, "14/12/2026 09:05:07"},
      {Value::date_time(moment), DisplayFormat::Date, "14/12/2026"},
      {Value::float64(day.days()), DisplayFormat::Date, "14/12/2026"},
      {Value::date_time(moment), DisplayFormat::DateTime, "14/12/2026 09:05"},
      {Value::date_time(DateTime::from_date(812, 1, 2)), DisplayFormat::Date, "02/01/0812"},
  };
  for (const Case& c : cases) {
    // Output starts with "[" so the check proves the text is appended after what is already there;
    // an empty value leaves just "[".
    std::string out = "[";
    append_display_text(out, c.value, c.format);
    EXPECT_EQ(out, std::string("[") + c.printed);
  }
  // Restored so later tests in the same process see the settings they started with.
  FormatSettings::process() = system;
}

}  // namespace
}  // namespace calha
