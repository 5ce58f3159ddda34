// A unit of work on a SQLite connection: a savepoint, so that it also nests inside a transaction
// the caller already holds. Rolled back when it goes out of scope without commit().
#pragma once

#include "plantdb/sqlite_statement.h"

namespace calha {

class SqliteTransaction {
 public:
  explicit SqliteTransaction(sqlite3* db) : db_(db) { execute_sql(db_, "SAVEPOINT calha_work"); }
  ~SqliteTransaction() {
    if (open_) {
      sqlite3_exec(db_, "ROLLBACK TO calha_work", nullptr, nullptr, nullptr);
      sqlite3_exec(db_, "RELEASE calha_work", nullptr, nullptr, nullptr);
    }
  }
  SqliteTransaction(const SqliteTransaction&) = delete;
  SqliteTransaction& operator=(const SqliteTransaction&) = delete;

  void commit() {
    execute_sql(db_, "RELEASE calha_work");
    open_ = false;
  }

 private:
  sqlite3* db_;
  bool open_ = true;
};

}  // namespace calha
