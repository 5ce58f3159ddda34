// Helpers of the plant database tests: a fresh database file per test, and one-value queries that
// answer text ("NULL" for NULL) or the error SQLite reports.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "plantdb/plant_database.h"
#include "plantdb/schema.h"
#include "plantdb/sqlite_statement.h"

namespace calha::test {

// A path in the test's temporary folder, unique to the running test, without a file behind it.
inline std::string fresh_database_path(const std::string& tag = "") {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // The process id keeps apart the files of test runs that share the temporary folder.
  const std::string path = ::testing::TempDir() + "plantdb_" + std::to_string(::getpid()) + "_" +
                           info->test_suite_name() + "_" + info->name() + tag + ".db";
  for (const char* suffix : {"", "-journal", "-wal", "-shm"})
    std::filesystem::remove(path + suffix);
  return path;
}

// A new file with the schema, foreign keys on and the stored functions registered. Writes are
// not synced to disk: a test's file does not have to survive a power cut.
inline SqliteConnection fresh_plant_database(const std::string& path) {
  SqliteConnection db = open_plant_database(path, true);
  execute_sql(db.get(), "PRAGMA synchronous = OFF");
  create_plantdb_schema(db.get());
  return db;
}

struct Answer {
  bool ok = false;
  std::string text;  // the first column of the first row ("NULL", "" without rows), or the error
};

inline Answer ask(sqlite3* db, const std::string& sql) {
  try {
    SqliteStatement query(db, sql);
    if (!query.step()) return {true, ""};
    return {true, query.column_text(0).value_or("NULL")};
  } catch (const std::exception& error) {
    return {false, error.what()};
  }
}

// The value of a query that must succeed.
inline std::string value(sqlite3* db, const std::string& sql) {
  const Answer answer = ask(db, sql);
  EXPECT_TRUE(answer.ok) << sql << ": " << answer.text;
  return answer.text;
}

inline void run(sqlite3* db, const std::string& sql) { execute_sql(db, sql.c_str()); }

}  // namespace calha::test
