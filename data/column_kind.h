// The one rule from a column's declared type to the kind its values take in the data sets, for
// every driver: Oracle through ODBC reports a NUMBER's precision and scale (number_kind), a
// SQLite back end, embedded or through the SQLite ODBC driver, the declared type's text
// (declared_kind). Both answer by number_kind, so a column reads alike whichever driver reaches it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/value.h"

namespace calha {

// NUMBER(p,s). Whole numbers (s <= 0, p - s digits) by width: 1-2, 3-4, 5-8, 9-18 digits as 8-,
// 16-, 32-, 64-bit integers, wider as 8-byte float since a value may not fit 64 bits. Decimals
// (s > 0) and an unknown precision (0: a NUMBER without one) as 8-byte float.
Value::Kind number_kind(std::uint64_t precision, int scale);

// NUMBER, NUMERIC and DECIMAL with their "(p)" or "(p,s)" by number_kind; FLOAT, REAL and DOUBLE
// as 8-byte float; DATE and TIMESTAMP as date-time; texts and binaries; SQLite's INTEGER (the
// stand-in's row ids) as 64-bit integer. Letter case does not matter; nullopt for no or an
// unknown declared type.
std::optional<Value::Kind> declared_kind(std::string_view declared);

}  // namespace calha
