// The ODBC driver's reading of what a driver reports: the back end by its DBMS name, Oracle's
// columns by the connection's mapping rules, and the declared types the SQLite ODBC driver
// reports without their precision and scale.
#include "data/odbc/odbc_column_kind.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif
#include <sql.h>
#include <sqlext.h>

#include "data/column_kind.h"
#include "tests/support/failure_text.h"

namespace calha {
namespace {

using Kind = Value::Kind;

TEST(OdbcColumnKind, OraclesColumnsFollowTheConnectionsMappingRules) {
  struct Case {
    int type;
    std::uint64_t precision;
    int scale;
    Kind kind;
  } cases[] = {
      // A NUMBER goes by number_kind (column_kind_test.cpp).
      {SQL_DECIMAL, 10, 2, Kind::Double},
      {SQL_NUMERIC, 9, 0, Kind::Int64},
      // Dates and timestamps: date-time.
      {SQL_TYPE_TIMESTAMP, 19, 0, Kind::DateTime},
      {SQL_TYPE_DATE, 10, 0, Kind::DateTime},
      {SQL_TIMESTAMP, 23, 3, Kind::DateTime},
      // Everything else by its ODBC type.
      {SQL_DOUBLE, 15, 0, Kind::Double},
      {SQL_REAL, 7, 0, Kind::Single},
      {SQL_INTEGER, 10, 0, Kind::Int32},
      {SQL_BIGINT, 19, 0, Kind::Int64},
      {SQL_VARCHAR, 30, 0, Kind::WideText},
      {SQL_WVARCHAR, 30, 0, Kind::WideText},
      {SQL_WLONGVARCHAR, 4000, 0, Kind::WideText},
      {SQL_LONGVARBINARY, 0, 0, Kind::Blob},
  };
  for (const auto& c : cases)
    EXPECT_EQ(odbc_column_kind(c.type, c.precision, c.scale), c.kind)
        << c.type << "(" << c.precision << "," << c.scale << ")";
}

TEST(OdbcColumnKind, OnlyOracleAndSqliteBackEndsAreSpokenTo) {
  EXPECT_EQ(odbc_backend("Oracle"), OdbcBackend::Oracle);
  EXPECT_EQ(odbc_backend("SQLite"), OdbcBackend::Sqlite);
  const std::string error = test::failure_text([] { odbc_backend("Microsoft SQL Server"); });
  EXPECT_NE(error.find("\"Microsoft SQL Server\" não é suportado"), std::string::npos) << error;
}

// What the SQLite ODBC driver reports (type name, column size, SQL_DESC_PRECISION) for the
// declared types of the plant database, and the kind the dialect gives them.
TEST(OdbcColumnKind, TheSqliteDriversReportGivesBackTheDeclaredType) {
  struct Case {
    const char* name;
    std::uint64_t size;
    std::int64_t precision;
    const char* declared;
    Kind kind;
  } cases[] = {
      {"NUMBER", 2, 2, "NUMBER(2)", Kind::Int8},
      {"NUMBER", 4, 4, "NUMBER(4)", Kind::Int16},
      {"NUMBER", 8, 8, "NUMBER(8)", Kind::Int32},
      {"NUMBER", 10, 0, "NUMBER(10)", Kind::Int64},
      {"NUMBER", 7, 2, "NUMBER(7,2)", Kind::Double},
      {"NUMBER", 255, 0, "NUMBER", Kind::Double},
      {"VARCHAR2", 30, 30, "VARCHAR2", Kind::WideText},
      {"DATE", 10, 0, "DATE", Kind::DateTime},
      {"BLOB", 65536, 0, "BLOB", Kind::Blob},
      {"INTEGER", 10, 10, "INTEGER", Kind::Int64},
      // A computed column: the driver names the type of its first value.
      {"integer", 10, 10, "integer", Kind::Int64},
      {"double", 54, 15, "double", Kind::Double},
      {"varchar", 255, 0, "varchar", Kind::WideText},
  };
  for (const auto& c : cases) {
    const std::string declared = sqlite_odbc_declared_type(c.name, c.size, c.precision);
    EXPECT_EQ(declared, c.declared) << c.name;
    EXPECT_EQ(declared_kind(declared), c.kind) << declared;
  }
}

}  // namespace
}  // namespace calha
