// Formatting runs once per printed field, thousands of times a report: integers and dates are
// written with to_chars and fixed-width digits rather than through streams.
#include "report/display_format.h"

#include <charconv>
#include <cmath>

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

void append_time(std::string& out, DateTime when, char separator, bool seconds) {
  const TimeOfDay time = when.time();
  append_two(out, time.hour);
  out += separator;
  append_two(out, time.minute);
  if (seconds) {
    out += separator;
    append_two(out, time.second);
  }
}

void append_number(std::string& out, double value, char decimal_separator) {
  char digits[32];
  const auto end =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 15).ptr;
  for (char* c = digits; c != end; ++c) out += *c == '.' ? decimal_separator : *c;
}

void append_integer(std::string& out, std::int64_t value) {
  char digits[24];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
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
      append_time(out, when, settings.time_separator, false);
    }
    return;
  }
  if (value.is_integer()) return append_integer(out, value.as_int64());
  if (value.is_number()) {
    const double number = value.as_double();
    if (number == std::trunc(number) && std::fabs(number) < 1e15) {
      return append_integer(out, static_cast<std::int64_t>(number));
    }
    return append_number(out, number, settings.decimal_separator);
  }
  if (value.kind() == Value::Kind::DateTime) {
    const DateTime when = value.as_date_time();
    append_date(out, when, settings.date_separator);
    if (when.days() != std::floor(when.days())) {
      out += ' ';
      append_time(out, when, settings.time_separator, true);
    }
    return;
  }
  if (value.is_text()) {
    out += value.text_view();
    return;
  }
  out += value.as_text();
}

}  // namespace calha
