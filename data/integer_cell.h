// A whole number read for a column whose mapping gives it an integer kind (NUMBER(p) as 8, 16, 32
// or 64 bits): the value when the kind holds it. A value the kind cannot hold (a NUMBER(4) column
// that a writer other than Oracle filled with 40000) is Oracle's ORA-01455, never a narrowed
// number: a report must not show -25536 for it.
#pragma once

#include <cstdint>

#include "core/value.h"

namespace calha {

inline constexpr const char* kIntegerOverflow =
    "ORA-01455: converting column overflows integer datatype";

// Throws DatabaseError(kIntegerOverflow); kind is Int8, Int16, Int32 or Int64.
Value integer_cell(Value::Kind kind, std::int64_t value);

}  // namespace calha
