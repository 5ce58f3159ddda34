// One flat representation per family (integers, reals, text, bytes, items) plus the kind tag; the
// kind decides how a value converts and how it compares.
#include "core/value.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace calha {
namespace {

std::string real_text(double v) {
  if (v == std::trunc(v) && std::fabs(v) < 1e15) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
  }
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  double back = std::strtod(buf, nullptr);
  if (back != v) std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

}  // namespace

Value Value::whole(Kind kind, std::int64_t v) {
  Value out;
  out.kind_ = kind;
  out.int_ = v;
  return out;
}

Value Value::int8(std::int8_t v) { return whole(Kind::Int8, v); }
Value Value::uint8(std::uint8_t v) { return whole(Kind::UInt8, v); }
Value Value::int16(std::int16_t v) { return whole(Kind::Int16, v); }
Value Value::uint16(std::uint16_t v) { return whole(Kind::UInt16, v); }
Value Value::int32(std::int32_t v) { return whole(Kind::Int32, v); }
Value Value::uint32(std::uint32_t v) { return whole(Kind::UInt32, v); }
Value Value::int64(std::int64_t v) { return whole(Kind::Int64, v); }
Value Value::currency_units(std::int64_t v) { return whole(Kind::Currency, v); }

Value Value::null() {
  Value out;
  out.kind_ = Kind::Null;
  return out;
}

Value Value::boolean(bool v) {
  Value out;
  out.kind_ = Kind::Boolean;
  out.int_ = v ? 1 : 0;
  return out;
}

Value Value::single(float v) {
  Value out;
  out.kind_ = Kind::Single;
  out.real_ = v;
  return out;
}

Value Value::float64(double v) {
  Value out;
  out.kind_ = Kind::Double;
  out.real_ = v;
  return out;
}

Value Value::currency(double v) { return currency_units(std::llround(v * 10000.0)); }

Value Value::date_time(DateTime v) {
  Value out;
  out.kind_ = Kind::DateTime;
  out.real_ = v.days();
  return out;
}

Value Value::ansi_text(std::string_view utf8) {
  Value out;
  out.kind_ = Kind::AnsiText;
  out.text_ = utf8;
  return out;
}

Value Value::wide_text(std::string_view utf8) {
  Value out;
  out.kind_ = Kind::WideText;
  out.text_ = utf8;
  return out;
}

Value Value::blob(std::vector<std::uint8_t> bytes) {
  Value out;
  out.kind_ = Kind::Blob;
  out.bytes_ = std::move(bytes);
  return out;
}

Value Value::array(std::vector<Value> items) {
  Value out;
  out.kind_ = Kind::Array;
  out.items_ = std::move(items);
  return out;
}

const char* Value::kind_name(Kind kind) {
  switch (kind) {
    case Kind::Empty:
      return "empty";
    case Kind::Null:
      return "null";
    case Kind::Boolean:
      return "Boolean";
    case Kind::Int8:
      return "8-bit signed integer";
    case Kind::UInt8:
      return "8-bit unsigned integer";
    case Kind::Int16:
      return "16-bit signed integer";
    case Kind::UInt16:
      return "16-bit unsigned integer";
    case Kind::Int32:
      return "32-bit signed integer";
    case Kind::UInt32:
      return "32-bit unsigned integer";
    case Kind::Int64:
      return "64-bit integer";
    case Kind::Single:
      return "4-byte float";
    case Kind::Double:
      return "8-byte float";
    case Kind::Currency:
      return "currency";
    case Kind::DateTime:
      return "date-time";
    case Kind::AnsiText:
      return "8-bit text";
    case Kind::WideText:
      return "16-bit text";
    case Kind::Blob:
      return "blob";
    case Kind::Array:
      return "array";
  }
  return "?";
}

bool Value::is_integer() const {
  switch (kind_) {
    case Kind::Int8:
    case Kind::UInt8:
    case Kind::Int16:
    case Kind::UInt16:
    case Kind::Int32:
    case Kind::UInt32:
    case Kind::Int64:
      return true;
    default:
      return false;
  }
}

bool Value::is_number() const {
  return is_integer() || kind_ == Kind::Single || kind_ == Kind::Double || kind_ == Kind::Currency;
}

bool Value::as_bool() const {
  if (is_null()) return false;
  if (kind_ == Kind::Boolean || is_integer() || kind_ == Kind::Currency) return int_ != 0;
  if (kind_ == Kind::Single || kind_ == Kind::Double) return real_ != 0.0;
  throw std::invalid_argument(std::string("cannot read ") + kind_name(kind_) + " as Boolean");
}

std::int64_t Value::as_int64() const {
  if (is_null()) return 0;
  if (kind_ == Kind::Boolean || is_integer()) return int_;
  if (kind_ == Kind::Currency) return std::llround(static_cast<double>(int_) / 10000.0);
  if (kind_ == Kind::Single || kind_ == Kind::Double || kind_ == Kind::DateTime)
    return std::llround(real_);
  if (is_text()) {
    std::size_t used = 0;
    try {
      const long long v = std::stoll(text_, &used);
      if (used == text_.size()) return v;
    } catch (const std::exception&) {
    }
  }
  throw std::invalid_argument(std::string("cannot read ") + kind_name(kind_) + " as an integer");
}

double Value::as_double() const {
  if (is_null()) return 0.0;
  if (kind_ == Kind::Boolean || is_integer()) return static_cast<double>(int_);
  if (kind_ == Kind::Currency) return static_cast<double>(int_) / 10000.0;
  if (kind_ == Kind::Single || kind_ == Kind::Double || kind_ == Kind::DateTime) return real_;
  if (is_text()) {
    char* end = nullptr;
    const double v = std::strtod(text_.c_str(), &end);
    if (!text_.empty() && end == text_.c_str() + text_.size()) return v;
  }
  throw std::invalid_argument(std::string("cannot read ") + kind_name(kind_) + " as a number");
}

DateTime Value::as_date_time() const {
  if (is_text()) {
    if (auto d = DateTime::parse_date(text_)) return *d;
    if (auto d = DateTime::parse_date_time(text_)) return *d;
    throw std::invalid_argument("'" + text_ + "' is not a date");
  }
  return DateTime(as_double());
}

std::string Value::as_text() const {
  switch (kind_) {
    case Kind::Empty:
    case Kind::Null:
      return {};
    case Kind::Boolean:
      return int_ ? "True" : "False";
    case Kind::Single:
    case Kind::Double:
      return real_text(real_);
    case Kind::Currency:
      return real_text(static_cast<double>(int_) / 10000.0);
    case Kind::DateTime: {
      const DateTime d(real_);
      return d.time().hour || d.time().minute || d.time().second ? d.format_date_time()
                                                                 : d.format_date();
    }
    case Kind::AnsiText:
    case Kind::WideText:
      return text_;
    case Kind::Blob:
      return std::string(bytes_.begin(), bytes_.end());
    case Kind::Array:
      throw std::invalid_argument("cannot read an array as text");
    default:
      return std::to_string(int_);
  }
}

const std::vector<std::uint8_t>& Value::as_blob() const {
  if (kind_ != Kind::Blob)
    throw std::invalid_argument(std::string("not a blob: ") + kind_name(kind_));
  return bytes_;
}

const std::vector<Value>& Value::as_array() const {
  if (kind_ != Kind::Array)
    throw std::invalid_argument(std::string("not an array: ") + kind_name(kind_));
  return items_;
}

std::int64_t Value::currency_units() const {
  if (kind_ == Kind::Currency) return int_;
  return std::llround(as_double() * 10000.0);
}

bool operator==(const Value& a, const Value& b) {
  return a.kind_ == b.kind_ && a.int_ == b.int_ &&
         (a.real_ == b.real_ || (std::isnan(a.real_) && std::isnan(b.real_))) &&
         a.text_ == b.text_ && a.bytes_ == b.bytes_ && a.items_ == b.items_;
}

}  // namespace calha
