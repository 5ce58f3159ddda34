// What the ODBC driver connects with: a connection string as it stands, or an Oracle service name
// for the installation's Oracle driver, with the user and password added and braced as ODBC wants
// them; and the secrets it carries, kept out of every message.
#include "data/odbc/odbc_connect_string.h"

#include <gtest/gtest.h>

#include "tests/support/failure_text.h"

namespace calha {
namespace {

using Secrets = std::vector<std::string>;

TEST(OdbcConnectString, IsTheConnectionStringOrTheServiceNameForTheOracleDriver) {
  struct Case {
    const char* what;
    const char* database;
    const char* user;
    const char* password;
    std::optional<std::string> driver;
    const char* text;
    Secrets secrets;
  } cases[] = {
      {"a connection string",
       "DSN=Planta",
       "op",
       "s3cret",
       std::nullopt,
       "DSN=Planta;UID=op;PWD=s3cret",
       {"s3cret"}},
      {"ending in ;, no password", "DSN=Planta;", "op", "", std::nullopt, "DSN=Planta;UID=op", {}},
      {"values that need braces",
       "DSN=Planta",
       "João Silva",
       "a;b}c",
       std::nullopt,
       "DSN=Planta;UID={João Silva};PWD={a;b}}c}",
       {"a;b}c"}},
      {"its own password",
       "Driver={SQLite3};PWD={se;cr}}et};Database=x.db",
       "",
       "",
       "ignored",
       "Driver={SQLite3};PWD={se;cr}}et};Database=x.db",
       {"se;cr}et"}},
      {"its own password, as Password",
       "DSN=x; Password = abc ;UID=u",
       "",
       "",
       std::nullopt,
       "DSN=x; Password = abc ;UID=u",
       {"abc"}},
      {"a TNS alias",
       "PLANTA_PROD",
       "op",
       "x",
       "Oracle in OraClient19Home1",
       "DRIVER={Oracle in OraClient19Home1};DBQ=PLANTA_PROD;UID=op;PWD=x",
       {"x"}},
      {"EZConnect",
       "dbhost:1521/PLANTA",
       "op",
       "",
       "Oracle in instantclient_21_13",
       "DRIVER={Oracle in instantclient_21_13};DBQ=dbhost:1521/PLANTA;UID=op",
       {}},
      {"a connect string with its own user and password",
       "scott/tiger@//dbhost:1521/PLANTA",
       "",
       "",
       "Oracle",
       "DRIVER={Oracle};DBQ=scott/tiger@//dbhost:1521/PLANTA",
       {"tiger"}},
      {"nothing at all", "", "", "", "Oracle", "DRIVER={Oracle}", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const OdbcConnectString connect = odbc_connect_string(c.database, c.user, c.password, c.driver);
    EXPECT_EQ(connect.text, c.text);
    EXPECT_EQ(connect.secrets, c.secrets);
  }
}

TEST(OdbcConnectString, AServiceNameWithoutTheDriverSettingIsRefusedNamingTheSetting) {
  for (const std::optional<std::string>& driver :
       {std::optional<std::string>(), std::optional<std::string>("")}) {
    const std::string error =
        test::failure_text([&] { odbc_connect_string("PLANTA_PROD", "op", "s3cret", driver); });
    EXPECT_NE(error.find("CALHA_ODBC_DRIVER"), std::string::npos) << error;
    EXPECT_EQ(error.find("PLANTA_PROD"), std::string::npos) << error;
    EXPECT_EQ(error.find("s3cret"), std::string::npos) << error;
  }
}

TEST(OdbcConnectString, ShownWithoutItsPasswords) {
  EXPECT_EQ(database_shown("scott/tiger@PLANTA"), "scott/(set)@PLANTA");
  EXPECT_EQ(database_shown("DSN=x;PWD={a;b}}c};UID=u;Password=c"),
            "DSN=x;PWD=(set);UID=u;Password=(set)");
  EXPECT_EQ(database_shown("DSN=x;PWD=;UID=u"), "DSN=x;PWD=;UID=u");
  EXPECT_EQ(database_shown("dbhost:1521/PLANTA"), "dbhost:1521/PLANTA");
  EXPECT_EQ(database_shown("scott@PLANTA"), "scott@PLANTA");
}

TEST(OdbcConnectString, SecretsLeaveNoTraceInAText) {
  EXPECT_EQ(without_secrets("PWD=s3cret; again s3cret.", {"s3cret"}), "PWD=****; again ****.");
  EXPECT_EQ(without_secrets("overlapping aaaa", {"aa"}), "overlapping ********");
  EXPECT_EQ(without_secrets("nothing here", {"", "absent"}), "nothing here");
}

}  // namespace
}  // namespace calha
