// The value type: every kind told apart, conversions, texts held in place or in shared storage
// read back byte for byte, blobs and arrays that outlive their original, and numbers kept exact.
#include "core/value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace calha {
namespace {

// Each factory gives its own kind, and kind_name labels the trace on failure. Equality compares
// the kind as well as the content: int16(1) differs from int32(1), ansi "a" from wide "a", and the
// default Empty value from Null.
TEST(Value, EveryKindIsDistinguishable) {
  const std::pair<Value, Value::Kind> cases[] = {
      {Value(), Value::Kind::Empty},
      {Value::null(), Value::Kind::Null},
      {Value::boolean(true), Value::Kind::Boolean},
      {Value::int8(-1), Value::Kind::Int8},
      {Value::uint8(1), Value::Kind::UInt8},
      {Value::int16(-1), Value::Kind::Int16},
      {Value::uint16(1), Value::Kind::UInt16},
      {Value::int32(-1), Value::Kind::Int32},
      {Value::uint32(1), Value::Kind::UInt32},
      {Value::int64(-1), Value::Kind::Int64},
      {Value::single(1.5f), Value::Kind::Single},
      {Value::float64(1.5), Value::Kind::Double},
      {Value::currency(1.5), Value::Kind::Currency},
      {Value::date_time(DateTime(1.5)), Value::Kind::DateTime},
      {Value::ansi_text("a"), Value::Kind::AnsiText},
      {Value::wide_text("a"), Value::Kind::WideText},
      {Value::blob({1, 2}), Value::Kind::Blob},
      {Value::array({Value::int32(1)}), Value::Kind::Array},
  };
  for (const auto& [value, kind] : cases) {
    SCOPED_TRACE(Value::kind_name(kind));
    EXPECT_EQ(value.kind(), kind);
  }
  EXPECT_NE(Value::int16(1), Value::int32(1));
  EXPECT_NE(Value::ansi_text("a"), Value::wide_text("a"));
  EXPECT_NE(Value(), Value::null());
  EXPECT_EQ(Value::float64(2.5), Value::float64(2.5));
}

// as_int64 rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3. Currency is kept in
// ten-thousandths: 12.34567 becomes 123457 units and reads back as 12.3457. Text must parse whole,
// so "42x" throws. Null, and Empty as well, read as 0 and "".
TEST(Value, Conversions) {
  EXPECT_EQ(Value::float64(2.5).as_int64(), 3);
  EXPECT_EQ(Value::float64(-2.5).as_int64(), -3);
  EXPECT_EQ(Value::currency(12.34567).currency_units(), 123457);
  EXPECT_DOUBLE_EQ(Value::currency(12.34567).as_double(), 12.3457);
  EXPECT_EQ(Value::ansi_text("42").as_int64(), 42);
  EXPECT_THROW(Value::ansi_text("42x").as_int64(), std::invalid_argument);
  EXPECT_THROW(Value::blob({}).as_date_time(), std::invalid_argument);
  EXPECT_EQ(Value::null().as_int64(), 0);
  EXPECT_EQ(Value::null().as_text(), "");
  EXPECT_TRUE(Value::null().is_null());
  EXPECT_TRUE(Value().is_null());
  EXPECT_EQ(Value::float64(5.0).as_text(), "5");
  EXPECT_EQ(Value::float64(0.1).as_text(), "0.1");
  // Dates print as day/month/year, and that text parses back: 14/12/2026 is day 46370.
  EXPECT_EQ(Value::date_time(DateTime::from_date(2026, 12, 14)).as_text(), "14/12/2026");
  EXPECT_EQ(Value::ansi_text("14/12/2026").as_date_time().days(), 46370);
  EXPECT_EQ(Value::int16(7).as_text(), "7");
  // A uint8 counts as an integer; currency does not, though it still counts as a number.
  EXPECT_TRUE(Value::uint8(3).is_integer());
  EXPECT_FALSE(Value::currency(3).is_integer());
  EXPECT_TRUE(Value::currency(3).is_number());
}

// Texts up to 14 bytes are held in the value, longer ones in storage its copies share: both forms
// must read back byte for byte (NUL and multi-byte characters included), survive the value they
// were copied from, and compare by content.
TEST(Value, TextsInPlaceAndSharedReadBackWhole) {
  // The sizes straddle the 14 and 15 byte limit. Texts built with an explicit length keep their
  // NUL bytes, so a reader that stops at NUL would fail these rows.
  const std::string texts[] = {
      "",
      "a",
      std::string("N\0o", 3),
      "Não Conforme",     // 13 bytes
      "14 bytes long.",   // the longest held in place
      "fifteen bytes!!",  // the shortest held apart
      "Serviço de Inspeção Federal - 2375 - Barra do Garças-MT",
      std::string(5000, 'x') + std::string("\0end", 4),
  };
  // The original is reset after the copy and the assignment, so each must read its own bytes.
  // Assigning over an Int32 replaces its kind, which is why assigned equals the wide text but not
  // the ansi text.
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.size());
    std::optional<Value> original = Value::wide_text(text);
    const Value copy = *original;
    Value assigned = Value::int32(7);
    assigned = copy;
    original.reset();
    EXPECT_EQ(copy.text_view(), text);
    EXPECT_EQ(copy.as_text(), text);
    EXPECT_EQ(assigned, Value::wide_text(text));
    EXPECT_NE(assigned, Value::ansi_text(text));
    // The source of a move reads as Empty, and assigning a value to itself leaves its text intact.
    Value moved = std::move(assigned);
    EXPECT_TRUE(assigned.is_empty());  // a moved value is Empty
    EXPECT_EQ(moved.text_view(), text);
    moved = moved;  // assigning a value to itself keeps it
    EXPECT_EQ(moved.text_view(), text);
  }
  // These pairs differ only in their last byte, one on each side of the 14 byte limit, so the
  // comparison must reach every byte of both forms.
  EXPECT_NE(Value::wide_text("14 bytes long."), Value::wide_text("14 bytes long!"));
  EXPECT_NE(Value::wide_text("fifteen bytes!!"), Value::wide_text("fifteen bytes!?"));
  // text_view gives "" for Null, but throws for a number instead of formatting it.
  EXPECT_EQ(Value::null().text_view(), "");
  EXPECT_THROW(Value::int16(1).text_view(), std::invalid_argument);
}

// The copies are taken before the originals are reset, so the blob bytes and the 40 byte text
// inside the array must still read back from the copies. Arrays compare element by element, blobs
// by length and bytes, and an empty blob reads as "".
TEST(Value, BlobsAndArraysSurviveTheirOriginal) {
  std::optional<Value> blob = Value::blob({0, 1, 255});
  std::optional<Value> array =
      Value::array({Value::int16(1), Value::wide_text(std::string(40, 'y'))});
  const Value blob_copy = *blob;
  const Value array_copy = *array;
  blob.reset();
  array.reset();
  EXPECT_EQ(blob_copy.as_blob(), (std::vector<std::uint8_t>{0, 1, 255}));
  ASSERT_EQ(array_copy.as_array().size(), 2u);
  EXPECT_EQ(array_copy.as_array()[1].as_text(), std::string(40, 'y'));
  EXPECT_EQ(array_copy, Value::array({Value::int16(1), Value::wide_text(std::string(40, 'y'))}));
  EXPECT_NE(blob_copy, Value::blob({0, 1}));
  EXPECT_EQ(Value::blob({}).as_text(), "");
}

// INT64_MIN and INT64_MAX survive whole. UINT32_MAX widens to 4294967295 without turning negative.
// A single reads back as 0.1f widened, not as 0.1. Two NaNs compare equal as Values, unlike
// double's ==, while 1.0, int64 1 and true stay unequal by kind.
TEST(Value, NumbersKeepEveryBit) {
  EXPECT_EQ(Value::int64(INT64_MIN).as_int64(), INT64_MIN);
  EXPECT_EQ(Value::int64(INT64_MAX).as_text(), "9223372036854775807");
  EXPECT_EQ(Value::uint32(UINT32_MAX).as_int64(), 4294967295);
  EXPECT_EQ(Value::float64(-0.1).as_double(), -0.1);
  EXPECT_EQ(Value::single(0.1f).as_double(), static_cast<double>(0.1f));
  const double nan = std::nan("");
  EXPECT_EQ(Value::float64(nan), Value::float64(nan));
  EXPECT_NE(Value::float64(1), Value::int64(1));
  EXPECT_NE(Value::boolean(true), Value::int64(1));
}

}  // namespace
}  // namespace calha
