// The kind tag and 15 bytes: numbers and short texts in place, the rest in shared storage that is
// never changed once made, so copies share it and only the last owner frees it. The kind decides
// how a value converts and how it compares.
#include "core/value.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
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

struct Value::Shared {
  std::atomic<std::uint32_t> references{1};

  struct Text;
  struct Blob;
  struct Array;
};

// A text's bytes follow its header in the same allocation.
struct Value::Shared::Text : Value::Shared {
  std::size_t size = 0;

  // The bytes begin right after the header, where make copied them; they carry no terminator, so
  // size alone bounds them.
  std::string_view view() const { return {reinterpret_cast<const char*>(this + 1), size}; }
  static Text* make(std::string_view utf8) {
    // Header and bytes share one raw allocation, so the object must be torn down through destroy
    // and never through delete.
    auto* text = new (::operator new(sizeof(Text) + utf8.size())) Text;
    text->size = utf8.size();
    std::memcpy(reinterpret_cast<char*>(text + 1), utf8.data(), utf8.size());
    return text;
  }
  static void destroy(Text* text) {
    text->~Text();
    ::operator delete(text);
  }
};

struct Value::Shared::Blob : Value::Shared {
  std::vector<std::uint8_t> bytes;
};

struct Value::Shared::Array : Value::Shared {
  std::vector<Value> items;
};

// All 16 bytes are copied; shared storage also needs one more reference, and a relaxed increment
// suffices because the source already holds a reference that keeps the storage alive.
Value::Value(const Value& other) noexcept {
  std::memcpy(raw_, other.raw_, sizeof raw_);
  if (has_shared()) shared_payload()->references.fetch_add(1, std::memory_order_relaxed);
}

// Zeroing the source leaves it Empty with no shared marker, so its destructor releases nothing.
Value::Value(Value&& other) noexcept {
  std::memcpy(raw_, other.raw_, sizeof raw_);
  std::memset(other.raw_, 0, sizeof other.raw_);
}

// The new reference is taken before the old one is dropped, so storage shared by both values never
// has its count reach zero in between.
Value& Value::operator=(const Value& other) noexcept {
  if (this != &other) {
    if (other.has_shared())
      other.shared_payload()->references.fetch_add(1, std::memory_order_relaxed);
    release();
    std::memcpy(raw_, other.raw_, sizeof raw_);
  }
  return *this;
}

Value& Value::operator=(Value&& other) noexcept {
  if (this != &other) {
    release();
    std::memcpy(raw_, other.raw_, sizeof raw_);
    std::memset(other.raw_, 0, sizeof other.raw_);
  }
  return *this;
}

Value::~Value() { release(); }

void Value::release() noexcept {
  if (!has_shared()) return;
  Shared* storage = shared_payload();
  // Clearing the marker makes a second release of this value do nothing; the kind tag stays, so a
  // text kind reads as an empty in-place text until the bytes are overwritten.
  raw_[1] = 0;
  // fetch_sub returns the count before the decrement, so only the owner that saw 1 frees; acq_rel
  // orders the other owners' earlier accesses before the free.
  if (storage->references.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  if (is_text())
    Shared::Text::destroy(static_cast<Shared::Text*>(storage));
  else if (kind() == Kind::Blob)
    delete static_cast<Shared::Blob*>(storage);
  else
    delete static_cast<Shared::Array*>(storage);
}

// The payload sits in raw_[8..15]; memcpy reads it without casting the byte array, and the double
// and pointer readers below use the same bytes.
std::int64_t Value::int_payload() const {
  std::int64_t v;
  std::memcpy(&v, raw_ + 8, sizeof v);
  return v;
}

double Value::real_payload() const {
  double v;
  std::memcpy(&v, raw_ + 8, sizeof v);
  return v;
}

Value::Shared* Value::shared_payload() const {
  Shared* storage;
  std::memcpy(&storage, raw_ + 8, sizeof storage);
  return storage;
}

// Every integer kind, Boolean and Currency widen to int64 here, so a UInt32 of 4294967295 keeps
// its value.
Value Value::whole(Kind kind, std::int64_t v) {
  Value out(kind);
  std::memcpy(out.raw_ + 8, &v, sizeof v);
  return out;
}

Value Value::floating(Kind kind, double v) {
  Value out(kind);
  std::memcpy(out.raw_ + 8, &v, sizeof v);
  return out;
}

// kShared (0xFF) can never be an in-place length, which is at most 14, so raw_[1] alone tells
// shared storage from in-place text.
Value Value::with_shared(Kind kind, Shared* storage) noexcept {
  Value out(kind);
  out.raw_[1] = kShared;
  std::memcpy(out.raw_ + 8, &storage, sizeof storage);
  return out;
}

Value Value::make_text(Kind kind, std::string_view utf8) {
  // A text of up to 14 bytes goes into raw_[2..15] with its length in raw_[1]; one of 15 bytes
  // moves to shared storage. An empty text owns nothing.
  if (utf8.size() > kInPlace) return with_shared(kind, Shared::Text::make(utf8));
  Value out(kind);
  out.raw_[1] = static_cast<unsigned char>(utf8.size());
  if (!utf8.empty()) std::memcpy(out.raw_ + 2, utf8.data(), utf8.size());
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
Value Value::null() { return Value(Kind::Null); }
Value Value::boolean(bool v) { return whole(Kind::Boolean, v ? 1 : 0); }
Value Value::single(float v) { return floating(Kind::Single, v); }
Value Value::float64(double v) { return floating(Kind::Double, v); }
// Rounds half away from zero to ten-thousandths: 1.23456 becomes 12346 units, read back as 1.2346.
Value Value::currency(double v) { return currency_units(std::llround(v * 10000.0)); }
Value Value::date_time(DateTime v) { return floating(Kind::DateTime, v.days()); }
Value Value::ansi_text(std::string_view utf8) { return make_text(Kind::AnsiText, utf8); }
Value Value::wide_text(std::string_view utf8) { return make_text(Kind::WideText, utf8); }

Value Value::blob(std::vector<std::uint8_t> bytes) {
  auto* storage = new Shared::Blob;
  storage->bytes = std::move(bytes);
  return with_shared(Kind::Blob, storage);
}

Value Value::array(std::vector<Value> items) {
  auto* storage = new Shared::Array;
  storage->items = std::move(items);
  return with_shared(Kind::Array, storage);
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
  switch (kind()) {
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
  return is_integer() || kind() == Kind::Single || kind() == Kind::Double ||
         kind() == Kind::Currency;
}

// Date-time, text, blob and array values throw; Currency is true when its unit count is not zero.
bool Value::as_bool() const {
  if (is_null()) return false;
  if (kind() == Kind::Boolean || is_integer() || kind() == Kind::Currency)
    return int_payload() != 0;
  if (kind() == Kind::Single || kind() == Kind::Double) return real_payload() != 0.0;
  throw std::invalid_argument(std::string("cannot read ") + kind_name(kind()) + " as Boolean");
}

std::int64_t Value::as_int64() const {
  if (is_null()) return 0;
  if (kind() == Kind::Boolean || is_integer()) return int_payload();
  // Currency scales, then rounds half away from zero: 15000 units (1.5) read as 2, and 12345 units
  // (1.2345) read as 1.
  if (kind() == Kind::Currency) return std::llround(static_cast<double>(int_payload()) / 10000.0);
  // Floats and date-time day counts round half away from zero: -2.5 gives -3, and a day count of
  // 1.75 gives 2.
  if (kind() == Kind::Single || kind() == Kind::Double || kind() == Kind::DateTime)
    return std::llround(real_payload());
  // The text must be a number in full: used must reach the end, so "12abc" and "12 " are refused.
  // stoll's own errors, such as an empty text or a value beyond 64 bits, are caught and end in the
  // invalid_argument below.
  if (is_text()) {
    const std::string text(text_view());
    std::size_t used = 0;
    try {
      const long long v = std::stoll(text, &used);
      if (used == text.size()) return v;
    } catch (const std::exception&) {
    }
  }
  throw std::invalid_argument(std::string("cannot read ") + kind_name(kind()) + " as an integer");
}

double Value::as_double() const {
  if (is_null()) return 0.0;
  if (kind() == Kind::Boolean || is_integer()) return static_cast<double>(int_payload());
  if (kind() == Kind::Currency) return static_cast<double>(int_payload()) / 10000.0;
  if (kind() == Kind::Single || kind() == Kind::Double || kind() == Kind::DateTime)
    return real_payload();
  if (is_text()) {
    const std::string text(text_view());
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // The empty check matters because strtod on "" leaves end at the start, which is also the end;
    // "1.5kg" stops at 'k' and is refused.
    if (!text.empty() && end == text.c_str() + text.size()) return v;
  }
  throw std::invalid_argument(std::string("cannot read ") + kind_name(kind()) + " as a number");
}

DateTime Value::as_date_time() const {
  // Text tries a date alone, then a date with a time. Every other kind reads as a day count
  // through as_double, so null gives DateTime(0) and a blob throws.
  if (is_text()) {
    const std::string_view text = text_view();
    if (auto d = DateTime::parse_date(text)) return *d;
    if (auto d = DateTime::parse_date_time(text)) return *d;
    throw std::invalid_argument("'" + std::string(text) + "' is not a date");
  }
  return DateTime(as_double());
}

std::string Value::as_text() const {
  switch (kind()) {
    case Kind::Empty:
    case Kind::Null:
      return {};
    case Kind::Boolean:
      return int_payload() ? "True" : "False";
    case Kind::Single:
    case Kind::Double:
      return real_text(real_payload());
    case Kind::Currency:
      return real_text(static_cast<double>(int_payload()) / 10000.0);
    case Kind::DateTime: {
      const DateTime d(real_payload());
      // Midnight, with hour, minute and second all zero, prints as the date alone.
      return d.time().hour || d.time().minute || d.time().second ? d.format_date_time()
                                                                 : d.format_date();
    }
    case Kind::AnsiText:
    case Kind::WideText:
      return std::string(text_view());
    case Kind::Blob: {
      // The blob's bytes are copied into the string as they are, with no check that they are
      // UTF-8.
      const auto& bytes = as_blob();
      return std::string(bytes.begin(), bytes.end());
    }
    case Kind::Array:
      throw std::invalid_argument("cannot read an array as text");
    default:
      return std::to_string(int_payload());
  }
}

std::string_view Value::text_view() const {
  if (is_null()) return {};
  if (!is_text()) throw std::invalid_argument(std::string("not a text: ") + kind_name(kind()));
  if (has_shared()) return static_cast<const Shared::Text*>(shared_payload())->view();
  // An in-place text is raw_[1] bytes from raw_[2]. The view points into this value, so it lasts
  // only until the value is destroyed or assigned to.
  return {reinterpret_cast<const char*>(raw_ + 2), raw_[1]};
}

const std::vector<std::uint8_t>& Value::as_blob() const {
  if (kind() != Kind::Blob)
    throw std::invalid_argument(std::string("not a blob: ") + kind_name(kind()));
  return static_cast<const Shared::Blob*>(shared_payload())->bytes;
}

const std::vector<Value>& Value::as_array() const {
  if (kind() != Kind::Array)
    throw std::invalid_argument(std::string("not an array: ") + kind_name(kind()));
  return static_cast<const Shared::Array*>(shared_payload())->items;
}

std::int64_t Value::currency_units() const {
  if (kind() == Kind::Currency) return int_payload();
  // Other kinds go through as_double and round half away from zero: a Double 1.5 gives 15000
  // units, and a text "2" gives 20000.
  return std::llround(as_double() * 10000.0);
}

bool operator==(const Value& a, const Value& b) {
  // The kinds must match, so int16(5) and int32(5), or an ANSI and a wide text with the same
  // bytes, are unequal; values_match compares across kinds.
  if (a.kind() != b.kind()) return false;
  switch (a.kind()) {
    case Value::Kind::Empty:
    case Value::Kind::Null:
      return true;
    case Value::Kind::Single:
    case Value::Kind::Double:
    case Value::Kind::DateTime: {
      const double x = a.real_payload(), y = b.real_payload();
      // Here NaN equals NaN, unlike plain double comparison, so a value always equals its copy.
      return x == y || (std::isnan(x) && std::isnan(y));
    }
    case Value::Kind::AnsiText:
    case Value::Kind::WideText:
      return a.text_view() == b.text_view();
    case Value::Kind::Blob:
      return a.as_blob() == b.as_blob();
    case Value::Kind::Array:
      // Arrays compare item by item with this same operator, item kinds included.
      return a.as_array() == b.as_array();
    default:
      return a.int_payload() == b.int_payload();
  }
}

}  // namespace calha
