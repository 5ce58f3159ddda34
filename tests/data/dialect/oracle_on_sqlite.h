// Test fixture: an in-memory SQLite database with the ORA_ built-ins, stand-ins for the plant
// database's session functions, and a runner that translates Oracle SQL, binds parameters by
// name (an empty text as NULL, as the drivers do) and returns names and rows as text.
#pragma once

#include <sqlite3.h>

#include <functional>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace calha::dialect::testing {

using Param = std::variant<std::nullptr_t, long long, double, std::string>;
using Params = std::map<std::string, Param>;  // names in any case
using Row = std::vector<std::string>;         // NULL -> "NULL", REAL 5.0 -> "5.0", INTEGER -> "5"

struct Result {
  std::vector<std::string> columns;
  std::vector<Row> rows;
};

class OracleOnSqlite {
 public:
  using Function = std::function<void(sqlite3_context*, int, sqlite3_value**)>;

  OracleOnSqlite();
  ~OracleOnSqlite();
  OracleOnSqlite(const OracleOnSqlite&) = delete;
  OracleOnSqlite& operator=(const OracleOnSqlite&) = delete;

  void sqlite(const std::string& sql);  // plain SQLite, for building fixtures
  Result run(std::string_view oracle_sql, const Params& params = {});
  void define(const std::string& name, int argc, Function f);
  sqlite3* db() const { return db_; }

  // What the session stand-ins saw.
  std::string user = "TESTER";
  std::vector<std::string> roles_set;  // "ROLE/password" per ORA_SET_ROLE call
  double empresa = 0;
  int nls_calls = 0;

 private:
  sqlite3* db_ = nullptr;
  std::list<Function> functions_;
};

std::string text_of(sqlite3_value* v);

}  // namespace calha::dialect::testing
