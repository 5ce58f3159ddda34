// RAII over sqlite3_stmt for the plant database's own code: the schema, the accounts, the
// sample-day generator and the stored functions' look-ups all run their SQL through it.
#include "plantdb/sqlite_statement.h"

#include <stdexcept>

namespace calha {

// The prepared statement is written into statement_ even on failure, where SQLite leaves it null,
// so the destructor's finalize stays valid; fail throws from the constructor, and no destructor
// runs then.
SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
  const int rc =
      sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr);
  if (rc != SQLITE_OK) fail(rc);
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

void SqliteStatement::fail(int rc) const {
  // A null connection has no per-connection message, so the generic text for the result code is
  // used instead.
  const char* message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  throw std::runtime_error(message ? message : "SQLite error");
}

SqliteStatement& SqliteStatement::check(int rc) {
  if (rc != SQLITE_OK) fail(rc);
  return *this;
}

SqliteStatement& SqliteStatement::bind_int(int index, std::int64_t value) {
  return check(sqlite3_bind_int64(statement_, index, value));
}

SqliteStatement& SqliteStatement::bind_real(int index, double value) {
  return check(sqlite3_bind_double(statement_, index, value));
}

SqliteStatement& SqliteStatement::bind_text(int index, std::string_view value) {
  // An empty view binds NULL rather than a zero-length text, so a query cannot tell "" from a
  // missing value.
  if (value.empty()) return bind_null(index);
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's view may end before the
  // statement steps.
  return check(sqlite3_bind_text64(statement_, index, value.data(), value.size(), SQLITE_TRANSIENT,
                                   SQLITE_UTF8));
}

SqliteStatement& SqliteStatement::bind_optional_text(int index,
                                                     const std::optional<std::string>& value) {
  return value ? bind_text(index, std::string_view(*value)) : bind_null(index);
}

SqliteStatement& SqliteStatement::bind_blob(int index, std::span<const std::uint8_t> value) {
  if (value.empty()) return bind_null(index);
  return check(
      sqlite3_bind_blob64(statement_, index, value.data(), value.size(), SQLITE_TRANSIENT));
}

SqliteStatement& SqliteStatement::bind_null(int index) {
  return check(sqlite3_bind_null(statement_, index));
}

bool SqliteStatement::step() {
  const int rc = sqlite3_step(statement_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // Any other result code, such as SQLITE_BUSY or a constraint error, throws; fail never returns.
  fail(rc);
}

void SqliteStatement::run() {
  // The reset runs on both the thrown and the normal path, so a failed run leaves no half-stepped
  // statement or stale bindings behind for the next use.
  try {
    while (step()) {
    }
  } catch (...) {
    reset();
    throw;
  }
  reset();
}

void SqliteStatement::reset() {
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

bool SqliteStatement::is_null(int column) const {
  return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

std::int64_t SqliteStatement::column_int(int column) const {
  return sqlite3_column_int64(statement_, column);
}

double SqliteStatement::column_real(int column) const {
  return sqlite3_column_double(statement_, column);
}

std::optional<std::string> SqliteStatement::column_text(int column) const {
  // A NULL column gives a null pointer here. The byte count is read only after the text, since
  // asking for the text can convert the value and change its length.
  const auto* text = sqlite3_column_text(statement_, column);
  if (!text) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

void execute_sql(sqlite3* db, const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    // The message is copied before sqlite3_free releases it; with no message, the connection's
    // last error is used.
    const std::string text = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    throw std::runtime_error(text);
  }
}

}  // namespace calha
