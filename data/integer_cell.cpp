// Shared by the drivers, so that both refuse the same values with the same words.
#include "data/integer_cell.h"

#include <limits>

#include "data/database_error.h"

namespace calha {
namespace {

template <typename Integer>
Integer checked(std::int64_t value) {
  if (value < std::numeric_limits<Integer>::min() || value > std::numeric_limits<Integer>::max())
    throw DatabaseError(kIntegerOverflow);
  return static_cast<Integer>(value);
}

}  // namespace

Value integer_cell(Value::Kind kind, std::int64_t value) {
  switch (kind) {
    case Value::Kind::Int8:
      return Value::int8(checked<std::int8_t>(value));
    case Value::Kind::Int16:
      return Value::int16(checked<std::int16_t>(value));
    case Value::Kind::Int32:
      return Value::int32(checked<std::int32_t>(value));
    default:
      return Value::int64(value);
  }
}

}  // namespace calha
