// One rule from a declared type to a column kind, whichever driver reaches the column: the
// embedded one and the SQLite ODBC driver read the declared type's text, Oracle through ODBC
// reports a NUMBER's precision and scale. Both readings of each row must give the same kind.
#include "data/column_kind.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif
#include <sql.h>
#include <sqlext.h>

#include "data/odbc/odbc_column_kind.h"

namespace calha {
namespace {

using Kind = Value::Kind;

TEST(ColumnKind, ADeclaredNumberReadsAlikeThroughEveryDriver) {
  struct Case {
    const char* declared;
    int sql_type;  // what Oracle's ODBC driver reports of such a column
    std::uint64_t precision;
    int scale;
    Kind kind;
  } cases[] = {
      // No precision: any number, so a float.
      {"NUMBER", SQL_DECIMAL, 0, 0, Kind::Double},
      // Whole numbers: the narrowest integer that holds every value of the column.
      {"NUMBER(1)", SQL_DECIMAL, 1, 0, Kind::Int8},
      {"NUMBER(2)", SQL_DECIMAL, 2, 0, Kind::Int8},
      {"NUMBER(3)", SQL_DECIMAL, 3, 0, Kind::Int16},
      {"NUMBER(4,0)", SQL_DECIMAL, 4, 0, Kind::Int16},
      {"NUMBER(5)", SQL_DECIMAL, 5, 0, Kind::Int32},
      {"NUMBER(8)", SQL_DECIMAL, 8, 0, Kind::Int32},
      {"NUMBER(9)", SQL_DECIMAL, 9, 0, Kind::Int64},
      {"NUMBER(18)", SQL_DECIMAL, 18, 0, Kind::Int64},
      // Beyond 18 digits a value may not fit 64 bits.
      {"NUMBER(19)", SQL_DECIMAL, 19, 0, Kind::Double},
      {"NUMBER(20)", SQL_DECIMAL, 20, 0, Kind::Double},
      {"number(38)", SQL_DECIMAL, 38, 0, Kind::Double},
      // A negative scale rounds to tens, hundreds...: whole numbers of p - s digits.
      {"NUMBER(2,-2)", SQL_DECIMAL, 2, -2, Kind::Int16},
      {"NUMBER(5, -2)", SQL_DECIMAL, 5, -2, Kind::Int32},
      {"NUMBER(16,-2)", SQL_DECIMAL, 16, -2, Kind::Int64},
      {"NUMBER(17,-2)", SQL_DECIMAL, 17, -2, Kind::Double},
      // Decimals: a float.
      {"NUMBER(7,2)", SQL_DECIMAL, 7, 2, Kind::Double},
      {"NUMERIC(10,2)", SQL_NUMERIC, 10, 2, Kind::Double},
      {"DECIMAL(38,38)", SQL_DECIMAL, 38, 38, Kind::Double},
      {"FLOAT", SQL_FLOAT, 126, 0, Kind::Double},
      {"FLOAT(53)", SQL_DOUBLE, 53, 0, Kind::Double},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(declared_kind(c.declared), c.kind) << c.declared;
    EXPECT_EQ(odbc_column_kind(c.sql_type, c.precision, c.scale), c.kind) << c.declared;
  }
}

// Types that are not NUMBER's: SQLite's own INTEGER (the stand-in's row ids, 64-bit) and REAL by
// their affinity, dates, texts and binaries; an unknown or missing type is for the caller to
// decide from the values.
TEST(ColumnKind, OtherDeclaredTypes) {
  const std::pair<const char*, std::optional<Kind>> cases[] = {
      {"INTEGER", Kind::Int64},         {"integer", Kind::Int64},
      {"REAL", Kind::Double},           {"DATE", Kind::DateTime},
      {"TIMESTAMP(6)", Kind::DateTime}, {"VARCHAR2(30)", Kind::WideText},
      {"CLOB", Kind::WideText},         {"BLOB", Kind::Blob},
      {"RAW(16)", Kind::Blob},          {"", std::nullopt},
      {"GEOMETRY", std::nullopt},
  };
  for (const auto& [declared, kind] : cases) EXPECT_EQ(declared_kind(declared), kind) << declared;
}

}  // namespace
}  // namespace calha
