// Appends rather than returns: the printed report formats every field of every row through it.
#include "core/display_text.h"

#include <charconv>

#include "core/decimal_digits.h"

namespace calha {

void append_display_text(std::string& out, const Value& value, const FormatSettings& settings) {
  switch (value.kind()) {
    case Value::Kind::Empty:
    case Value::Kind::Null:
      return;
    case Value::Kind::Single:
    case Value::Kind::Double:
    case Value::Kind::Currency:
      return append_decimal_text(out, value.as_double(), settings.decimal_separator);
    case Value::Kind::DateTime: {
      const DateTime when = value.as_date_time();
      const TimeOfDay t = when.time();
      // The time is shown only when hour, minute or second is non-zero, so a value of midnight
      // plus 500 ms prints as the date alone.
      out += t.hour || t.minute || t.second
                 ? when.format_date_time(settings.date_separator, settings.time_separator)
                 : when.format_date(settings.date_separator);
      return;
    }
    case Value::Kind::AnsiText:
    case Value::Kind::WideText:
      out += value.text_view();
      return;
    case Value::Kind::Blob:
      out += "(BLOB)";
      return;
    case Value::Kind::Array:
      out += "(ARRAY)";
      return;
    // Kinds not listed above: integer ones are written with every digit by to_chars, whose 24-byte
    // buffer holds any int64 with its sign (at most 20 characters); any other kind falls back to
    // as_text().
    default:
      if (value.is_integer()) {
        char digits[24];
        out.append(digits, std::to_chars(digits, digits + sizeof digits, value.as_int64()).ptr);
        return;
      }
      out += value.as_text();
  }
}

// Builds a fresh string through append_display_text, for callers that format a single value.
std::string display_text(const Value& value, const FormatSettings& settings) {
  std::string out;
  append_display_text(out, value, settings);
  return out;
}

}  // namespace calha
