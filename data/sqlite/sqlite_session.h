// The embedded driver: a database session on a SQLite file that offers the plant database's
// objects. Each Oracle statement is translated just before it runs; the plant database's own
// functions are registered on the connection and the user logs on with his password.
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

 private:
  struct Prepared {
    dialect::Translation translation;
    sqlite3_stmt* statement = nullptr;
  };
  // The translated and prepared statement for this text, kept for the next run of the same text.
  Prepared& prepare(const std::string& sql);
  void bind(Prepared& prepared, const NamedValues& params);
  [[noreturn]] void fail(const char* what) const;
  void close_all();
  void forget(const std::string& sql);
  bool log_on(const std::string& user, const std::string& password);

  sqlite3* db_ = nullptr;
  std::unordered_map<std::string, Prepared> statements_;
};

// "sqlite:PATH", or a path ending in .db or .sqlite, names an embedded database; answers its path
// or an empty text for any other Database setting.
std::string embedded_database_path(const std::string& database);

}  // namespace calha
