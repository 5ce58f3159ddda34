// The embedded driver: a database session on a SQLite file that offers the plant database's
// objects. Each Oracle statement is translated just before it runs; the dialect's built-ins and
// the back end's own functions are registered on the connection, and the user logs on with his
// password.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "data/dialect/translator.h"
#include "data/driver.h"

struct sqlite3;
struct sqlite3_stmt;

namespace calha {

class SqliteSession : public DriverSession {
 public:
  // Throws DatabaseError when the file cannot be opened or the logon is refused.
  SqliteSession(const std::string& path, const std::string& user, const std::string& password);
  ~SqliteSession() override;
  SqliteSession(const SqliteSession&) = delete;
  SqliteSession& operator=(const SqliteSession&) = delete;

  ResultSet query(const std::string& sql, const NamedValues& params) override;
  std::int64_t execute(const std::string& sql, const NamedValues& params) override;
  bool returns_rows(const std::string& sql) override;

 private:
  struct Prepared {
    dialect::Translation translation;
    sqlite3_stmt* statement = nullptr;
  };
  // The translated and prepared statement for this text, kept for the next run of the same text.
  Prepared& prepare(const std::string& sql);
  void bind(Prepared& prepared, const NamedValues& params);
  std::string error_text() const;
  [[noreturn]] void fail(const char* what) const;
  void close_all();
  void forget(const std::string& sql);
  bool log_on(const std::string& user, const std::string& password);

  sqlite3* db_ = nullptr;
  std::unordered_map<std::string, Prepared> statements_;
};

// The back end's own functions (the plant database stand-in's stored functions), registered on
// every connection the embedded driver opens, after the dialect's built-ins. Whoever assembles the
// program sets them before the first connection: the data layer knows no back end of its own. The
// function may throw a std::exception, which refuses the connection.
using EmbeddedDatabaseFunctions = void (*)(sqlite3* db);
void set_embedded_database_functions(EmbeddedDatabaseFunctions register_functions);

// "sqlite:PATH", or a path ending in .db or .sqlite, names an embedded database; answers its path
// or an empty text for any other Database setting.
std::string embedded_database_path(const std::string& database);

}  // namespace calha
