// Looks a computed column up in the translation's lists: a date column is a date, and a column
// that echoes a parameter is a date only while that parameter holds one, as Oracle would type it.
#include "data/dialect/column_kinds.h"

#include "core/text.h"

namespace calha::dialect {

std::optional<Value::Kind> translated_kind(
    const Translation& translation, std::string_view column,
    const std::vector<std::pair<std::string, Value>>& params) {
  for (const auto& date : translation.date_columns)
    if (date == column) return Value::Kind::DateTime;
  for (const auto& echoed : translation.parameter_columns) {
    if (echoed.column != column) continue;
    for (const auto& [name, value] : params)
      if (iequals_ascii(name, echoed.parameter) && value.kind() == Value::Kind::DateTime)
        return Value::Kind::DateTime;
  }
  return std::nullopt;
}

}  // namespace calha::dialect
