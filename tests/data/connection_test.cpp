// The connection's life on the empty plant fixture: after-connect once per opening, also when a
// statement opens it, parameter changes that close it, a failing event, and refusals that never
// repeat the settings (and so never a password).
#include "data/connection.h"

#include <gtest/gtest.h>

#include "data/database_error.h"
#include "data/query.h"
#include "tests/support/failure_text.h"
#include "tests/support/plant_fixture.h"

namespace calha {
namespace {

using test::PlantFixture;

TEST(Connection, AfterConnectRunsOncePerOpeningAlsoWhenAStatementOpensIt) {
  PlantFixture plant;
  Connection c;
  plant.configure(c);
  int before = 0, after = 0;
  c.set_before_connect([&](Connection&) { ++before; });
  c.set_after_connect([&](Connection&) { ++after; });
  EXPECT_FALSE(c.connected());
  c.open();
  c.open();  // already open: nothing happens
  EXPECT_TRUE(c.connected());
  EXPECT_EQ(after, 1);
  c.close();
  Query q(c, {"SELECT USER FROM DUAL"});
  EXPECT_EQ(q.open().field("USER").as_text(), "CALHA");  // implicit opening
  EXPECT_EQ(after, 2);
  EXPECT_EQ(before, 2);
}

TEST(Connection, SettingAParameterWhileOpenClosesIt) {
  PlantFixture plant;
  Connection c;
  plant.configure(c);
  c.open();
  c.set_param("User_Name", "calha");  // the same value is an assignment too
  EXPECT_FALSE(c.connected());
  c.open();
  c.remove_param("NOT THERE");  // nothing removed: stays open
  EXPECT_TRUE(c.connected());
  c.set_param("DEFAULT COMPANY", "5");
  EXPECT_FALSE(c.connected());
  c.open();
  c.remove_param("DEFAULT COMPANY");
  EXPECT_FALSE(c.connected());
  EXPECT_EQ(c.param("DEFAULT COMPANY"), "");
}

TEST(Connection, AFailingAfterConnectLeavesTheConnectionOpen) {
  PlantFixture plant;
  Connection c;
  plant.configure(c);
  c.set_after_connect([](Connection&) { throw DatabaseError("session start failed"); });
  EXPECT_EQ(test::failure_text([&] { c.open(); }), "session start failed");
  EXPECT_TRUE(c.connected());
}

TEST(Connection, RefusalsAreClearAndNeverRepeatTheSettings) {
  PlantFixture plant;
  ::unsetenv("CALHA_ODBC_DRIVER");
  struct Case {
    const char* name;
    std::string database, user, password, expected;
  };
  const Case cases[] = {
      {"wrong password", plant.path, "calha", "wrong-secret",
       "ORA-01017: invalid username/password; logon denied"},
      {"unknown user", plant.path, "nobody", "wrong-secret",
       "ORA-01017: invalid username/password; logon denied"},
      // Anything but an embedded file goes to the ODBC driver, which needs the Oracle driver's
      // name for a service name.
      {"empty settings", "", "", "", "CALHA_ODBC_DRIVER"},
      {"an Oracle service", "PLANTA_PROD", "calha", "wrong-secret", "CALHA_ODBC_DRIVER"},
      {"missing file", "/nonexistent/plant.db", "calha", "wrong-secret",
       "Não foi possível abrir o arquivo do banco de dados: unable to open"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Connection connection;
    connection.set_param("Database", c.database);
    connection.set_param("User_Name", c.user);
    connection.set_param("Password", c.password);
    const std::string error = test::failure_text([&] { connection.open(); });
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    EXPECT_EQ(error.find("wrong-secret"), std::string::npos) << error;
    if (!c.database.empty()) {
      EXPECT_EQ(error.find(c.database), std::string::npos) << error;
    }
    EXPECT_FALSE(connection.connected());
  }
  Connection ok;
  plant.configure(ok);
  ok.set_param("Database", "sqlite:" + plant.path);
  EXPECT_NO_THROW(ok.open());
}

}  // namespace
}  // namespace calha
