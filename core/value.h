// The value that crosses the data layer: parameters, field values and key-list entries. It keeps
// the kind it was made with (a 16-bit integer stays distinguishable from a 32-bit one, 8-bit text
// from 16-bit text) because routines such as the key-list insert accept some kinds and refuse
// others. Text is held as UTF-8 whichever text kind it is.
//
// A cached data set holds one value per cell, so a value is 16 bytes: the kind, and either a
// number, a text of up to 14 bytes in place, or a pointer to shared storage that is never changed
// once made (longer texts, blobs, arrays). Copying a value with shared storage shares it, so a
// text repeated on every row of a lot can be held once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/date_time.h"

namespace calha {

class Value {
 public:
  enum class Kind : std::uint8_t {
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

  Value() noexcept : raw_{} {}  // Empty
  Value(const Value& other) noexcept;
  Value(Value&& other) noexcept;
  Value& operator=(const Value& other) noexcept;
  Value& operator=(Value&& other) noexcept;
  ~Value();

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

  Kind kind() const { return static_cast<Kind>(raw_[0]); }
  static const char* kind_name(Kind kind);

  bool is_empty() const { return kind() == Kind::Empty; }
  bool is_null() const { return kind() == Kind::Empty || kind() == Kind::Null; }
  bool is_integer() const;  // any of the integer kinds
  bool is_number() const;   // integers, floats and currency
  bool is_text() const { return kind() == Kind::AnsiText || kind() == Kind::WideText; }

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
  // The text of a text kind without a copy, valid while this value lives; "" for null. Throws
  // std::invalid_argument for the other kinds (as_text() converts them).
  std::string_view text_view() const;

  // Same kind and same content (Empty equals only Empty).
  friend bool operator==(const Value& a, const Value& b);

 private:
  struct Shared;  // out-of-line storage: a long text, a blob or an array

  // raw_[0] the kind; raw_[1] the length of a text held in place (raw_[2..15]), or kShared; the
  // payload in raw_[8..15]: the integer (Boolean, integers, Currency in ten-thousandths), the
  // double (Single, Double, DateTime) or the Shared pointer.
  static constexpr std::size_t kInPlace = 14;
  static constexpr unsigned char kShared = 0xFF;

  explicit Value(Kind kind) noexcept : raw_{} { raw_[0] = static_cast<unsigned char>(kind); }
  static Value whole(Kind kind, std::int64_t v);
  static Value floating(Kind kind, double v);
  static Value make_text(Kind kind, std::string_view utf8);
  static Value with_shared(Kind kind, Shared* storage) noexcept;

  bool has_shared() const { return raw_[1] == kShared; }
  std::int64_t int_payload() const;
  double real_payload() const;
  Shared* shared_payload() const;
  void release() noexcept;

  alignas(8) unsigned char raw_[16];
};

static_assert(sizeof(Value) == 16, "a cell of a cached data set is 16 bytes");

}  // namespace calha
