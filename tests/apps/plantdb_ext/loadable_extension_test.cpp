// The plant database stand-in as one loadable SQLite extension, loaded the way the SQLite ODBC
// driver loads it: into a connection that has registered nothing itself. It must carry everything
// a translated statement calls, the dialect's built-ins as well as the stored functions.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "plantdb/accounts.h"
#include "plantdb/schema.h"
#include "tests/plantdb/plantdb_test_support.h"

namespace calha {
namespace {

using test::ask;
using test::value;

SqliteConnection open_with_module(const std::string& path) {
  sqlite3* raw = nullptr;
  sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  SqliteConnection db(raw);
  sqlite3_db_config(raw, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 1, nullptr);
  char* error = nullptr;
  const int rc = sqlite3_load_extension(raw, CALHA_PLANTDB_EXT_PATH, nullptr, &error);
  const std::string message = error ? error : "";
  sqlite3_free(error);
  if (rc != SQLITE_OK) throw std::runtime_error("cannot load the extension: " + message);
  return db;
}

TEST(PlantdbLoadableExtension, OffersTheSameFunctionsWithTheirOwnSessionPerConnection) {
  const std::string path = test::fresh_database_path();
  {
    const auto setup = test::fresh_plant_database(path);
    create_role(setup.get(), "TORVA_USER", "role-Secret-2");
    create_user(setup.get(), "carla", "carla-Secret-2", false);
    test::run(setup.get(), R"(INSERT INTO "TORVA_FIS.EMPRESA" (CODIGO_EMPRESA) VALUES (5);
                               INSERT INTO "TORVA.USUARIO_EMPRESA" VALUES ('CARLA', 5);)");
  }
  const auto first = open_with_module(path);
  const auto second = open_with_module(path);

  EXPECT_EQ(ask(first.get(), "SELECT ORA_LOGON('carla', 'wrong')").text,
            "ORA-01017: invalid username/password; logon denied");
  ASSERT_TRUE(ask(first.get(), "SELECT ORA_LOGON('carla', 'carla-Secret-2')").ok);
  // The session's rules hold on the loading connection: nothing of the plant before the role.
  EXPECT_EQ(ask(first.get(), "SELECT TORVA__PKG_TORVA__GET_EMPRESA()").text,
            "ORA-01031: insufficient privileges");
  EXPECT_FALSE(ask(first.get(), R"(SELECT count(*) FROM "TORVA_FIS.EMPRESA")").ok);
  EXPECT_TRUE(ask(first.get(), "SELECT ORA_SET_ROLE('TORVA_USER', 'role-Secret-2')").ok);
  EXPECT_EQ(value(first.get(), "SELECT ORA_USER()"), "CARLA");
  EXPECT_EQ(value(second.get(), "SELECT ORA_USER()"), "NULL");
  ASSERT_TRUE(ask(second.get(), "SELECT ORA_LOGON('carla', 'carla-Secret-2')").ok);
  ASSERT_TRUE(ask(second.get(), "SELECT ORA_SET_ROLE('TORVA_USER', 'role-Secret-2')").ok);

  test::run(first.get(), "SELECT TORVA__PKG_TORVA__SET_EMPRESA(5)");
  EXPECT_EQ(value(first.get(), "SELECT TORVA__PKG_TORVA__GET_EMPRESA()"), "5");
  EXPECT_EQ(value(second.get(), "SELECT TORVA__PKG_TORVA__GET_EMPRESA()"), "NULL");
  EXPECT_EQ(value(first.get(), "SELECT TORVA__PERMISSAO_EMPRESA(5)"), "1");
  EXPECT_EQ(
      value(first.get(), "SELECT TORVA_PEC__PKG_HISTORICO_ANOMALIA__CONCATENA_ANOMALIAS(1, 0, 1)"),
      "NULL");

  // Each has its own key-list table.
  test::run(first.get(), R"(INSERT INTO "TORVA.CLAUSULA_IN" (CHAVE, CARACTER) VALUES (3, 'UE'))");
  EXPECT_EQ(value(first.get(), R"(SELECT count(*) FROM "TORVA.CLAUSULA_IN")"), "1");
  EXPECT_EQ(value(second.get(), R"(SELECT count(*) FROM "TORVA.CLAUSULA_IN")"), "0");
}

TEST(PlantdbLoadableExtension, CarriesTheDialectsBuiltIns) {
  const std::string path = test::fresh_database_path();
  test::fresh_plant_database(path);
  const auto db = open_with_module(path);
  EXPECT_EQ(value(db.get(), "SELECT ORA_SUBSTR('calha', 0, 3)"), "cal");
  EXPECT_EQ(value(db.get(), "SELECT ORA_CONCAT(NULL, 'a', NULL)"), "a");
  EXPECT_EQ(
      value(db.get(), "SELECT ORA_TO_CHAR(ORA_TO_DATE('14/12/2026', 'DD/MM/YYYY'), 'YYYY-MM')"),
      "2026-12");
  EXPECT_EQ(ask(db.get(), "SELECT ORA_DIV(1, 0)").text, "ORA-01476: divisor is equal to zero");
  // A misspelt name fails, as on Oracle, instead of reading as a string.
  EXPECT_FALSE(ask(db.get(), "SELECT \"NO_SUCH_COLUMN\"").ok);
}

}  // namespace
}  // namespace calha
