#include "core/value.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace calha {
namespace {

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
  EXPECT_EQ(Value::date_time(DateTime::from_date(2026, 12, 14)).as_text(), "14/12/2026");
  EXPECT_EQ(Value::ansi_text("14/12/2026").as_date_time().days(), 46370);
  EXPECT_EQ(Value::int16(7).as_text(), "7");
  EXPECT_TRUE(Value::uint8(3).is_integer());
  EXPECT_FALSE(Value::currency(3).is_integer());
  EXPECT_TRUE(Value::currency(3).is_number());
}

}  // namespace
}  // namespace calha
