// One prepared SQLite statement, finalized when it goes out of scope. Binding an empty text binds
// NULL, as Oracle (whose stand-in this database is) has no empty text. Failures throw
// std::runtime_error with SQLite's message; bound values never appear in it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "plantdb/sqlite_api.h"

namespace calha {

class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, std::string_view sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // Parameters are 1-based, as in SQLite.
  SqliteStatement& bind_int(int index, std::int64_t value);
  SqliteStatement& bind_real(int index, double value);
  SqliteStatement& bind_text(int index, std::string_view value);
  SqliteStatement& bind_optional_text(int index, const std::optional<std::string>& value);
  SqliteStatement& bind_blob(int index, std::span<const std::uint8_t> value);
  SqliteStatement& bind_null(int index);

  // Advances to the next row: true while there is one.
  bool step();
  // Runs a statement that returns no rows, then makes it ready to run again with new values.
  void run();
  // Clears the bindings and rewinds.
  void reset();

  // Columns are 0-based, as in SQLite.
  bool is_null(int column) const;
  std::int64_t column_int(int column) const;
  double column_real(int column) const;
  std::optional<std::string> column_text(int column) const;

  sqlite3* db() const { return db_; }

 private:
  [[noreturn]] void fail(int rc) const;
  SqliteStatement& check(int rc);

  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
};

// Runs one or more statements without parameters or results (schema text, pragmas).
void execute_sql(sqlite3* db, const char* sql);

}  // namespace calha
