// Formatting runs once per printed field, thousands of times a report: dates are written with
// to_chars and fixed-width digits rather than through streams. General is the text a person reads
// of the value everywhere else (the grid, the preview), so it is core's.
#include "report/display_format.h"

#include <charconv>

#include "core/display_text.h"
#include "core/format_settings.h"

namespace calha {
namespace {

void append_two(std::string& out, int value) {
  out += static_cast<char>('0' + value / 10 % 10);
  out += static_cast<char>('0' + value % 10);
}

void append_date(std::string& out, DateTime when, char separator) {
  const CalendarDate date = when.date();
  append_two(out, date.day);
  out += separator;
  append_two(out, date.month);
  out += separator;
  char year[8];
  const auto end = std::to_chars(year, year + sizeof year, date.year).ptr;
  for (auto digits = end - year; digits < 4; ++digits) out += '0';
  out.append(year, end);
}

void append_hours_minutes(std::string& out, DateTime when, char separator) {
  const TimeOfDay time = when.time();
  append_two(out, time.hour);
  out += separator;
  append_two(out, time.minute);
}

}  // namespace

void append_display_text(std::string& out, const Value& value, DisplayFormat format) {
  if (value.is_null()) return;
  const FormatSettings& settings = FormatSettings::process();
  if (format != DisplayFormat::General &&
      (value.is_number() || value.kind() == Value::Kind::DateTime)) {
    const DateTime when = value.as_date_time();
    append_date(out, when, settings.date_separator);
    if (format == DisplayFormat::DateTime) {
      out += ' ';
      append_hours_minutes(out, when, settings.time_separator);
    }
    return;
  }
  append_display_text(out, value, settings);
}

}  // namespace calha
