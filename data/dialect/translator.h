// The Oracle dialect for SQLite back ends: the library's SQL texts stay Oracle SQL, and a driver
// whose back end is SQLite translates each statement just before it runs. Platform-free (no
// sqlite3.h): the ODBC path to a SQLite file on Windows uses it too. No global state.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/dialect/unsupported.h"

namespace calha::dialect {

// A select item, at any level, that is a bare :name: its column takes the bound value's kind (a
// date echoed back stays a date, which SQLite alone cannot tell from a number).
struct ParameterColumn {
  std::string column;     // the item's column name
  std::string parameter;  // upper case
};

struct Translation {
  std::string sql;                      // SQLite SQL; parameters written as plain ? markers
  std::vector<std::string> markers;     // the parameter of each ?, in order (upper case)
  std::vector<std::string> parameters;  // distinct names, upper case, in order of first
                                        // appearance in the Oracle text
  bool returns_rows = false;            // a query (SELECT, WITH, set operators), else a
                                        // statement to execute (DML, BEGIN ... END;, SET ROLE)
  std::vector<ParameterColumn> parameter_columns;
  // The result columns that are dates by their form (SYSDATE, DATE literals, TO_DATE, TRUNC of a
  // date, ...), directly or through derived tables and stars; SQLite hands them over as numbers.
  std::vector<std::string> date_columns;
};

// Throws Unsupported (naming the construct, never quoting the statement) for anything outside
// the supported subset; nothing is ever translated in part.
Translation translate(std::string_view oracle_sql);

// The :name parameters as translate() finds them, without translating (for Oracle back ends).
std::vector<std::string> find_parameters(std::string_view oracle_sql);

// An Oracle statement as it stands but for its parameters: each :name becomes a plain ? marker,
// for a driver that binds by position (an Oracle back end through ODBC).
struct PositionalSql {
  std::string sql;
  std::vector<std::string> markers;  // the parameter of each ?, in order (upper case)
};
PositionalSql positional_sql(std::string_view oracle_sql);

// What a driver runs on a SQLite back end right after connecting, in SQLite's own dialect: the
// plant database's logon, the user bound to the first marker and the password to the second.
inline constexpr const char* kSqliteLogon = "SELECT ORA_LOGON(?, ?)";

}  // namespace calha::dialect
