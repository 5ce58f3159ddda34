// The session start on the empty plant fixture: nothing connects until used, every opening binds
// the settings' company, SetEmpresa, the role password, the server clock, the same start through
// ODBC, and the second connection's copy of the main settings.
#include "session/global_library.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

#include "core/role_password.h"
#include "data/database_error.h"
#include "data/query.h"
#include "tests/support/failure_text.h"
#include "tests/support/odbc_plant.h"
#include "tests/support/plant_fixture.h"

namespace calha {
namespace {

using test::PlantFixture;

// The company the database session is bound to, as the plant database answers it.
std::string bound_company(Connection& c) {
  Query q(c, {"SELECT TORVA.PKG_TORVA.GET_EMPRESA EMPRESA FROM DUAL"});
  return q.open().field("EMPRESA").as_text();
}

class GlobalLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override { plant_.log_on(module_.DBXConnection); }
  void TearDown() override { ::setenv("CALHA_ROLE_PASSWORD", test::kRolePassword, 1); }
  PlantFixture plant_;
  TGlobal_Library module_;

  // Refused as the embedded driver says it (ORA-01031) or as SQLite does through ODBC.
  void expect_no_plant_access() {
    const std::function<void()> attempts[] = {
        [&] { module_.SetEmpresa(5); },
        [&] { bound_company(module_.DBXConnection); },
        [&] { Query(module_.DBXConnection, {"SELECT COUNT(*) FROM TORVA_FIS.EMPRESA"}).open(); },
        [&] { Query(module_.DBXConnection, {"DELETE FROM TORVA_PEC.REGISTRO_ABATE"}).exec(); },
    };
    for (const auto& attempt : attempts) {
      const std::string error = test::failure_text(attempt);
      EXPECT_TRUE(error.find("ORA-01031: insufficient privileges") != std::string::npos ||
                  error.find("not authorized") != std::string::npos ||
                  error.find("is prohibited") != std::string::npos)
          << error;
    }
    // What needs no plant object still runs.
    EXPECT_LT(std::fabs(module_.DataHoraServidor().days() - DateTime::now().days()), 5.0 / 86400);
  }
};

TEST_F(GlobalLibraryTest, CreatingItConnectsNothing) {
  EXPECT_FALSE(module_.DBXConnection.connected());
  EXPECT_FALSE(module_.SQLconectionThreads.connected());
}

TEST_F(GlobalLibraryTest, EveryOpeningBindsTheCompanyOfTheSettings) {
  struct Case {
    const char* setting;  // nullptr: no entry
    const char* company;
  };
  const Case cases[] = {{nullptr, "0"}, {"5", "5"},   {"12,0", "12"}, {"2,5", "2.5"},
                        {"abc", "0"},   {" 7 ", "7"}, {"7.5", "0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting ? c.setting : "(none)");
    if (c.setting)
      module_.DBXConnection.set_param("DEFAULT COMPANY", c.setting);
    else
      module_.DBXConnection.remove_param("DEFAULT COMPANY");
    module_.DBXConnection.close();
    module_.DBXConnection.open();
    EXPECT_EQ(bound_company(module_.DBXConnection), c.company);
  }
}

TEST_F(GlobalLibraryTest, SetEmpresaLastsUntilTheNextOpening) {
  module_.DBXConnection.set_param("DEFAULT COMPANY", "5");
  module_.DBXConnection.open();
  module_.SetEmpresa(12);
  EXPECT_EQ(bound_company(module_.DBXConnection), "12");
  module_.DBXConnection.close();
  // A statement reopens the connection implicitly, and the opening binds company 5 again.
  EXPECT_EQ(bound_company(module_.DBXConnection), "5");
  EXPECT_EQ(module_.DBXConnection.openings(), 2);
}

TEST_F(GlobalLibraryTest, SetEmpresaRefusesWhatIsNoNumberAndKeepsTheCompany) {
  module_.DBXConnection.open();
  module_.SetEmpresa(12);
  for (const double code : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    SCOPED_TRACE(code);
    const std::string error = test::failure_text([&] { module_.SetEmpresa(code); });
    EXPECT_NE(error.find("SetEmpresa não é um número"), std::string::npos) << error;
    EXPECT_EQ(bound_company(module_.DBXConnection), "12");
  }
}

TEST_F(GlobalLibraryTest, RolePasswordSetting) {
  ::unsetenv("CALHA_ROLE_PASSWORD");
  std::string error = test::failure_text([&] { module_.DBXConnection.open(); });
  EXPECT_NE(
      error.find("A configuração da instalação CALHA_ROLE_PASSWORD (a senha do papel do banco "
                 "de dados) não está definida."),
      std::string::npos)
      << error;
  // The connection itself stays open, but without the role the session can do nothing with the
  // plant: no table, no package.
  EXPECT_TRUE(module_.DBXConnection.connected());
  expect_no_plant_access();

  module_.DBXConnection.close();
  ::setenv("CALHA_ROLE_PASSWORD", "WRONGROLEPW", 1);
  error = test::failure_text([&] { module_.DBXConnection.open(); });
  EXPECT_NE(error.find("ORA-01979"), std::string::npos) << error;
  EXPECT_EQ(error.find("WRONGROLEPW"), std::string::npos) << error;
  expect_no_plant_access();

  // Only what Oracle reads as a password without quotes: anything else is refused before SET
  // ROLE, with the words calha plantdb create uses, and the value is not repeated.
  for (const char* password : {"X; DROP TABLE T", "_ROLE9", "$ROLE9", "#ROLE9", "9ROLE", "RO LE"}) {
    SCOPED_TRACE(password);
    module_.DBXConnection.close();
    ::setenv("CALHA_ROLE_PASSWORD", password, 1);
    error = test::failure_text([&] { module_.DBXConnection.open(); });
    EXPECT_NE(error.find(kRolePasswordRule), std::string::npos) << error;
    EXPECT_EQ(error.find(password), std::string::npos) << error;
  }
}

TEST_F(GlobalLibraryTest, ServerClockIsTheDatabasesDateAndTime) {
  const double server = module_.DataHoraServidor().days();
  EXPECT_LT(std::fabs(server - DateTime::now().days()), 1.0 / 86400 * 5);
  EXPECT_NE(server, std::trunc(server));  // a time of day, not a date
}

// The production path: the same session start through the ODBC driver.
TEST_F(GlobalLibraryTest, TheSessionStartsTheSameThroughOdbc) {
  module_.DBXConnection.set_param("Database", test::odbc_connection_string(plant_.path));
  module_.DBXConnection.set_param("DEFAULT COMPANY", "5");
  module_.DBXConnection.open();
  EXPECT_EQ(bound_company(module_.DBXConnection), "5");
  module_.SetEmpresa(12);
  EXPECT_EQ(bound_company(module_.DBXConnection), "12");
  EXPECT_LT(std::fabs(module_.DataHoraServidor().days() - DateTime::now().days()), 5.0 / 86400);

  ::setenv("CALHA_ROLE_PASSWORD", "WRONGROLEPW4TESTS", 1);
  module_.DBXConnection.close();
  const std::string error = test::failure_text([&] { module_.DBXConnection.open(); });
  EXPECT_NE(error.find("ORA-01979: missing or invalid password for role 'TORVA_USER'"),
            std::string::npos)
      << error;
  EXPECT_EQ(error.find("WRONGROLEPW4TESTS"), std::string::npos) << error;
  expect_no_plant_access();
}

TEST_F(GlobalLibraryTest, TheSecondConnectionCopiesTheMainSettingsWithoutBcd) {
  module_.DBXConnection.set_param("DEFAULT COMPANY", "5");
  module_.SQLconectionThreads.set_param("Database", "stale.db");
  module_.SQLconectionThreads.open();
  EXPECT_EQ(module_.SQLconectionThreads.param("Database"), plant_.path);
  EXPECT_EQ(module_.SQLconectionThreads.param("EnableBCD"), "False");
  EXPECT_EQ(module_.SQLconectionThreads.param("DEFAULT COMPANY"), "5");
  // No session initialisation runs on it: without the role the plant is closed to it.
  EXPECT_NE(test::failure_text([&] {
              bound_company(module_.SQLconectionThreads);
            }).find("ORA-01031: insufficient privileges"),
            std::string::npos);
  EXPECT_FALSE(module_.DBXConnection.params().contains("EnableBCD"));
}

}  // namespace
}  // namespace calha
