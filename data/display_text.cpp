/*
 * Turns a field value into grid text by its kind: numbers get the regional decimal separator,
 * midnight dates show only the date, and blobs and arrays show a marker.
 */
#include "data/display_text.h"

namespace calha {

std::string display_text(const Value& value, const FormatSettings& settings) {
  switch (value.kind()) {
    case Value::Kind::Single:
    case Value::Kind::Double:
    case Value::Kind::Currency: {
      std::string text = value.as_text();  // C notation: digits, '.', 'e', sign
      // Only the point changes, so with a comma separator 1.5e-3 becomes 1,5e-3.
      for (char& c : text)
        if (c == '.') c = settings.decimal_separator;
      return text;
    }
    case Value::Kind::DateTime: {
      const DateTime d = value.as_date_time();
      const TimeOfDay t = d.time();
      // Any nonzero hour, minute or second shows the time too; 00:00:00 shows the date alone.
      return t.hour || t.minute || t.second
                 ? d.format_date_time(settings.date_separator, settings.time_separator)
                 : d.format_date(settings.date_separator);
    }
    case Value::Kind::Blob:
      return "(BLOB)";
    case Value::Kind::Array:
      return "(ARRAY)";
    default:
      return value.as_text();
  }
}

}  // namespace calha
