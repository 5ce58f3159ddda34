// A declared type is read as Oracle writes it, "NUMBER(p,s)" with blanks allowed around the
// figures; anything that is no NUMBER of Oracle's falls to SQLite's affinity rules by name.
#include "data/column_kind.h"

#include <charconv>
#include <string>

#include "core/text.h"

namespace calha {
namespace {

// The figures of "(p)" or "(p,s)" from `open` on; an absent or unreadable precision is 0
// (unknown), as for NUMBER(*,s).
void read_precision_scale(std::string_view text, std::uint64_t& precision, int& scale) {
  const auto figure = [&](std::size_t& at, auto& value) {
    while (at < text.size() && text[at] == ' ') ++at;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    if (error != std::errc()) return false;
    at = static_cast<std::size_t>(end - text.data());
    while (at < text.size() && text[at] == ' ') ++at;
    return true;
  };
  std::size_t at = text.find('(');
  if (at == std::string_view::npos || !figure(++at, precision)) return;
  if (at < text.size() && text[at] == ',' && !figure(++at, scale)) scale = 0;
}

bool starts_with(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

Value::Kind number_kind(std::uint64_t precision, int scale) {
  // Oracle's precision goes up to 38: more is no NUMBER's, and would not fit 64 bits either.
  if (precision == 0 || precision > 38 || scale > 0) return Value::Kind::Double;
  const std::int64_t digits = static_cast<std::int64_t>(precision) - scale;
  if (digits <= 2) return Value::Kind::Int8;
  if (digits <= 4) return Value::Kind::Int16;
  if (digits <= 8) return Value::Kind::Int32;
  if (digits <= 18) return Value::Kind::Int64;
  return Value::Kind::Double;
}

std::optional<Value::Kind> declared_kind(std::string_view declared) {
  if (declared.empty()) return std::nullopt;
  const std::string type = to_upper_ascii(declared);
  if (type == "DATE" || starts_with(type, "TIMESTAMP")) return Value::Kind::DateTime;
  if (starts_with(type, "NUMBER") || starts_with(type, "NUMERIC") || starts_with(type, "DECIMAL")) {
    std::uint64_t precision = 0;
    int scale = 0;
    read_precision_scale(type, precision, scale);
    return number_kind(precision, scale);
  }
  if (contains(type, "INT")) return Value::Kind::Int64;
  if (contains(type, "CHAR") || contains(type, "TEXT") || contains(type, "CLOB"))
    return Value::Kind::WideText;
  if (contains(type, "BLOB") || contains(type, "RAW")) return Value::Kind::Blob;
  if (contains(type, "REAL") || contains(type, "FLOA") || contains(type, "DOUB"))
    return Value::Kind::Double;
  return std::nullopt;
}

}  // namespace calha
