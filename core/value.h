// The value that crosses the data layer: parameters, field values and key-list entries. It keeps
// the kind it was made with (a 16-bit integer stays distinguishable from a 32-bit one, 8-bit text
// from 16-bit text) because routines such as the key-list insert accept some kinds and refuse
// others. Text is held as UTF-8 whichever text kind it is.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/date_time.h"

namespace calha {

class Value {
 public:
  enum class Kind {
    Empty,
    Null,
    Boolean,
    Int8,
    UInt8,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    Single,
    Double,
    Currency,  // fixed point with four decimals, held as ten-thousandths
    DateTime,
    AnsiText,  // 8-bit text
    WideText,  // 16-bit text
    Blob,
    Array,
  };

  Value() = default;  // Empty

  static Value null();
  static Value boolean(bool v);
  static Value int8(std::int8_t v);
  static Value uint8(std::uint8_t v);
  static Value int16(std::int16_t v);
  static Value uint16(std::uint16_t v);
  static Value int32(std::int32_t v);
  static Value uint32(std::uint32_t v);
  static Value int64(std::int64_t v);
  static Value single(float v);
  static Value float64(double v);
  static Value currency(double v);  // rounded to four decimals
  static Value currency_units(std::int64_t ten_thousandths);
  static Value date_time(DateTime v);
  static Value ansi_text(std::string_view utf8);
  static Value wide_text(std::string_view utf8);
  static Value blob(std::vector<std::uint8_t> bytes);
  static Value array(std::vector<Value> items);

  Kind kind() const { return kind_; }
  static const char* kind_name(Kind kind);

  bool is_empty() const { return kind_ == Kind::Empty; }
  bool is_null() const { return kind_ == Kind::Empty || kind_ == Kind::Null; }
  bool is_integer() const;  // any of the integer kinds
  bool is_number() const;   // integers, floats and currency
  bool is_text() const { return kind_ == Kind::AnsiText || kind_ == Kind::WideText; }

  // Conversions. They throw std::invalid_argument when the value cannot be read that way
  // (text that is not a number, a blob as a date...). Null reads as 0, false or "".
  bool as_bool() const;
  std::int64_t as_int64() const;  // floats are rounded half away from zero
  double as_double() const;
  DateTime as_date_time() const;
  std::string as_text()
      const;  // numbers in C notation with a full stop; dates dd/mm/yyyy [hh:mm:ss]
  const std::vector<std::uint8_t>& as_blob() const;
  const std::vector<Value>& as_array() const;
  std::int64_t currency_units() const;

  // Same kind and same content (Empty equals only Empty).
  friend bool operator==(const Value& a, const Value& b);

 private:
  static Value whole(Kind kind, std::int64_t v);

  Kind kind_ = Kind::Empty;
  std::int64_t int_ = 0;  // Boolean, integers, Currency (ten-thousandths)
  double real_ = 0.0;     // Single, Double, DateTime
  std::string text_;      // text kinds, UTF-8
  std::vector<std::uint8_t> bytes_;
  std::vector<Value> items_;
};

}  // namespace calha
