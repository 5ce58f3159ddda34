// A plant database file for tests that go through the data layer: created in the test's temporary
// folder with known passwords (the role password also set as the installation setting), either
// empty (schema, role and user) or with a generated slaughter day. The embedded driver is handed
// the stand-in's stored functions, as a program that assembles both does.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "data/connection.h"
#include "data/query.h"
#include "data/sqlite/sqlite_session.h"
#include "plantdb/extension.h"
#include "plantdb/plant_database.h"

namespace calha::test {

inline constexpr const char* kUser = "calha";
inline constexpr const char* kUserPassword = "user-pw-for-tests";
inline constexpr const char* kRolePassword = "ROLEPW4TESTS";

struct PlantFixture {
  std::string path;
  PlantDatabaseSummary summary;

  // day: none for an empty database.
  explicit PlantFixture(std::optional<SampleDayOptions> day = std::nullopt,
                        const std::string& tag = "") {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps apart the files of test runs that share the temporary folder.
    path = ::testing::TempDir() + "calha_" + std::to_string(::getpid()) + "_" +
           info->test_suite_name() + "_" + info->name() + tag + ".db";
    std::filesystem::remove(path);
    PlantDatabaseOptions options;
    options.path = path;
    options.user = kUser;
    options.user_password = kUserPassword;
    options.role_password = kRolePassword;
    options.day = day;
    summary = create_plant_database(options);
    ::setenv("CALHA_ROLE_PASSWORD", kRolePassword, 1);
    set_embedded_database_functions([](sqlite3* db) { register_plantdb_functions(db); });
  }
  ~PlantFixture() { std::filesystem::remove(path); }

  // The settings a host would pass for this database.
  std::string settings(const std::string& extra = "") const {
    return "SERVER NAME=" + path + "\r\nUSER NAME=" + kUser + "\r\nPASSWORD=" + kUserPassword +
           "\r\n" + extra;
  }

  // The database, user and password; the connection's own start-up (the library's) enables the
  // role, without which the session reaches no plant table.
  void log_on(Connection& connection) const {
    connection.set_param("Database", path);
    connection.set_param("User_Name", kUser);
    connection.set_param("Password", kUserPassword);
  }

  // log_on, and the role enabled each time the connection opens, as the library's session does.
  void configure(Connection& connection) const {
    log_on(connection);
    connection.set_after_connect(enable_role);
  }

  static void enable_role(Connection& connection) {
    Query(connection, {std::string("SET ROLE TORVA_USER IDENTIFIED BY ") + kRolePassword}).exec();
  }
};

}  // namespace calha::test
