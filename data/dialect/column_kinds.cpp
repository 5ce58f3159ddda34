#include "data/dialect/column_kinds.h"

#include <cstdio>
#include <string>

#include "core/text.h"

namespace calha::dialect {

std::optional<Value::Kind> declared_kind(std::string_view declared) {
  if (declared.empty()) return std::nullopt;
  const std::string type = to_upper_ascii(declared);
  if (type == "DATE" || type.rfind("TIMESTAMP", 0) == 0) return Value::Kind::DateTime;
  if (type.rfind("NUMBER", 0) == 0 || type.rfind("NUMERIC", 0) == 0 ||
      type.rfind("DECIMAL", 0) == 0) {
    int precision = -1, scale = 0;
    if (const auto open = type.find('('); open != std::string::npos)
      std::sscanf(type.c_str() + open + 1, "%d , %d", &precision, &scale);
    if (precision < 0 || scale > 0) return Value::Kind::Double;
    if (precision <= 2) return Value::Kind::Int8;
    if (precision <= 4) return Value::Kind::Int16;
    if (precision <= 8) return Value::Kind::Int32;
    return Value::Kind::Int64;
  }
  if (type.find("INT") != std::string::npos) return Value::Kind::Int64;
  if (type.find("CHAR") != std::string::npos || type.find("TEXT") != std::string::npos ||
      type.find("CLOB") != std::string::npos)
    return Value::Kind::WideText;
  if (type.find("BLOB") != std::string::npos || type.find("RAW") != std::string::npos)
    return Value::Kind::Blob;
  if (type.find("REAL") != std::string::npos || type.find("FLOA") != std::string::npos ||
      type.find("DOUB") != std::string::npos)
    return Value::Kind::Double;
  return std::nullopt;
}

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
