#include "apps/calha/csv_output.h"

#include <cstdint>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <string>

#include "core/decimal_digits.h"

namespace calha {
namespace {

std::string csv_field(const Value& value) {
  if (value.is_null()) return {};
  std::string text;
  switch (value.kind()) {
    case Value::Kind::DateTime:
      return value.as_date_time().format_iso();
    case Value::Kind::Single:
    case Value::Kind::Double:
    case Value::Kind::Currency:
      return decimal_text(value.as_double());
    case Value::Kind::Blob: {
      std::ostringstream hex;
      hex << "0x";
      for (std::uint8_t b : value.as_blob())
        hex << std::hex << std::setw(2) << std::setfill('0') << int{b};
      return hex.str();
    }
    default:
      text = value.as_text();
  }
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

void print_csv(const DataSet& data, std::ostream& out) {
  const auto line = [&](auto&& field_text) {
    for (std::size_t c = 0; c < data.field_count(); ++c) out << (c ? "," : "") << field_text(c);
    out << "\n";
  };
  line([&](std::size_t c) { return csv_field(Value::wide_text(data.column(c).name)); });
  DataSet rows = data;
  for (rows.first(); !rows.empty() && !rows.eof(); rows.next())
    line([&](std::size_t c) { return csv_field(rows.field(c)); });
}

}  // namespace calha
