// How the ODBC driver reads its back end: which one it is (SQLGetInfo's DBMS name), and the kind
// each result column's values take from what the driver reports of it. For Oracle that is the
// connection's mapping rules on the ODBC type, precision and scale. The SQLite ODBC driver
// reports a plant database column by its declared Oracle type, whose kind declared_kind decides as
// for the embedded driver; both end in the same rule for a NUMBER (data/column_kind.h).
// Platform-free: no ODBC header here (the types are ODBC's SQL_* codes).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/value.h"

namespace calha {

enum class OdbcBackend { Oracle, Sqlite };

// Throws DatabaseError, naming the DBMS, for a back end that is neither.
OdbcBackend odbc_backend(std::string_view dbms_name);

// Oracle's columns: a NUMBER (decimal or numeric) by number_kind of its precision and scale, as a
// SQLite back end's declared NUMBER; dates and timestamps as date-time; other types by their ODBC
// type.
Value::Kind odbc_column_kind(int sql_type, std::uint64_t precision, int scale);

// The SQLite ODBC driver names a declared type without its "(p,s)": its column size is p, and its
// SQL_DESC_PRECISION is s, or p again when no scale was declared (so NUMBER(p,p) reads as
// NUMBER(p)); a NUMBER without precision has the column size of a text (255). Answers the
// declared type as written in the schema ("NUMBER(7,2)").
std::string sqlite_odbc_declared_type(std::string_view type_name, std::uint64_t column_size,
                                      std::int64_t precision);

}  // namespace calha
