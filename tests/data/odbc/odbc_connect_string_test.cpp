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
      {"values with blanks",
       "DSN=Planta",
       "João Silva",
       "a b",
       std::nullopt,
       "DSN=Planta;UID={João Silva};PWD={a b}",
       {"a b"}},
      {"its own password, braced, as drivers with and without braces read it",
       "Driver={SQLite3};PWD={se;cr}}et};Database=x.db",
       "",
       "",
       "ignored",
       "Driver={SQLite3};PWD={se;cr}}et};Database=x.db",
       {"se;cr}et", "{se"}},
      {"a password after an empty piece",
       "DSN=P;;PWD=x",
       "",
       "",
       std::nullopt,
       "DSN=P;;PWD=x",
       {"x"}},
      {"a password after a bare word",
       "DSN=P;Trusted;PWD=x",
       "",
       "",
       std::nullopt,
       "DSN=P;Trusted;PWD=x",
       {"x"}},
      {"a password inside braces, for a driver without them",
       "DSN=P;K={;PWD=y};PWD=x",
       "",
       "",
       std::nullopt,
       "DSN=P;K={;PWD=y};PWD=x",
       {"x", "y}"}},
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

// Pieces without "=" carry nothing, as ODBC reads a connection string, so no password hides behind
// one; and a password a driver without braces would read is hidden too.
TEST(OdbcConnectString, ShownWithoutItsPasswords) {
  const std::pair<const char*, const char*> cases[] = {
      {"scott/tiger@PLANTA", "scott/(set)@PLANTA"},
      {"DSN=x;PWD={a;b}}c};UID=u;Password=c", "DSN=x;PWD=(set);UID=u;Password=(set)"},
      {"DSN=x;PWD=;UID=u", "DSN=x;PWD=;UID=u"},
      {"dbhost:1521/PLANTA", "dbhost:1521/PLANTA"},
      {"scott@PLANTA", "scott@PLANTA"},
      {"DSN=P;;PWD=x", "DSN=P;;PWD=(set)"},
      {"DSN=P;Trusted;PWD=x", "DSN=P;Trusted;PWD=(set)"},
      {"DSN=P; ;PWD=x", "DSN=P; ;PWD=(set)"},
      {"DSN=P;{x};PWD=x", "DSN=P;{x};PWD=(set)"},
      {";;PWD=x;;", ";;PWD=(set);;"},
      {"DSN=P;K={;PWD=x}", "DSN=P;K={;PWD=(set)"},
      {"DSN=P;PWD={x;PWD=y}", "DSN=P;PWD=(set)"},
      {"DSN=P;PWD={x", "DSN=P;PWD=(set)"},
  };
  for (const auto& [database, shown] : cases)
    EXPECT_EQ(database_shown(database), shown) << database;
}

// The SQLite ODBC driver reads no braces: a braced "x;LoadExt=evil.so" would load a library, a
// braced "u;Database=other.db" would open another file. Whatever a driver reads, the user and the
// password add no attribute: what could end or open a value is refused, naming neither value.
TEST(OdbcConnectString, AUserOrPasswordThatCouldEndItsValueIsRefused) {
  struct Case {
    std::string user, password;
    const char* refused;
  } cases[] = {
      {"CALHA", "x;LoadExt=/tmp/evil.so;", "A senha"},
      {"CALHA;Database=/other.db;", "s3nha", "O nome do usuário"},
      {"CALHA", "{x}", "A senha"},
      {"CALHA", "x}", "A senha"},
      {"{CALHA", "s3nha", "O nome do usuário"},
      {"CALHA", std::string("x\0;NoCreat=0", 12), "A senha"},
  };
  for (const std::optional<std::string>& database :
       {std::optional<std::string>("DSN=Planta"), std::optional<std::string>()}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.user + " / " + c.password);
      const std::string error = test::failure_text([&] {
        odbc_connect_string(database.value_or("PLANTA_PROD"), c.user, c.password, "Oracle");
      });
      EXPECT_EQ(error.rfind(c.refused, 0), 0u) << error;
      EXPECT_NE(error.find("';', '{', '}' nem o caractere NUL"), std::string::npos) << error;
      EXPECT_EQ(error.find(c.password), std::string::npos) << error;
      EXPECT_EQ(error.find(c.user), std::string::npos) << error;
    }
  }
}

TEST(OdbcConnectString, SecretsLeaveNoTraceInAText) {
  EXPECT_EQ(without_secrets("PWD=s3cret; again s3cret.", {"s3cret"}), "PWD=****; again ****.");
  EXPECT_EQ(without_secrets("overlapping aaaa", {"aa"}), "overlapping ********");
  EXPECT_EQ(without_secrets("nothing here", {"", "absent"}), "nothing here");
}

}  // namespace
}  // namespace calha
