// The ODBC driver against plant database files through the SQLite ODBC driver, which loads the
// stand-in's extension: values both ways as the embedded driver gives them, statements and the
// session's own functions, and every refusal one clear line that carries no secret.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "data/connection.h"
#include "data/query.h"
#include "tests/support/failure_text.h"
#include "tests/support/odbc_plant.h"
#include "tests/support/plant_fixture.h"

namespace calha {
namespace {

using test::PlantFixture;

// A plant database of its own, connected through the embedded driver or through ODBC.
struct PlantThrough {
  explicit PlantThrough(bool through_odbc)
      : plant(std::nullopt, through_odbc ? "odbc" : "embedded") {
    if (through_odbc)
      test::configure_odbc(plant, connection);
    else
      plant.configure(connection);
  }
  PlantFixture plant;
  Connection connection;
};

std::vector<std::uint8_t> every_byte(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
  return bytes;
}

std::string long_text() {
  std::string text;
  while (text.size() < 9000) text += "Frigorífico São João — ";
  return text;
}

void insert_company(Connection& connection) {
  Query insert(connection, {"INSERT INTO TORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL,",
                            "NOME_FANTASIA, SIF, LOGOTIPO) VALUES (:C, :R, :N, :S, :L)"});
  insert.param("C") = Value::int32(7);
  insert.param("R") = Value::wide_text(long_text());
  insert.param("N") = Value::wide_text("");  // Oracle has no empty text: NULL
  insert.param("S") = Value::null();
  insert.param("L") = Value::blob(every_byte(20000));
  EXPECT_EQ(insert.exec(), 1);
}

DataSet company(Connection& connection) {
  Query query(connection, {"SELECT CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, SIF, LOGOTIPO,",
                           ":D ECHO, DATE '2026-12-14' DIA, 1.5 X, :I + 1 N, 'x' || :T T,",
                           "'São João — ç' L", "FROM TORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :C"});
  query.param("C") = Value::float64(7);
  query.param("D") = Value::date_time(DateTime::from_parts(2026, 12, 14, 10, 30, 15));
  query.param("I") = Value::int64(41);
  query.param("T") = Value::wide_text("ç");
  return query.open();
}

TEST(OdbcSession, ValuesGoInAndComeBackAsTheEmbeddedDriverGivesThem) {
  PlantFixture plant;
  Connection odbc, embedded;
  test::configure_odbc(plant, odbc);
  plant.configure(embedded);
  insert_company(odbc);

  DataSet through_odbc = company(odbc);
  DataSet direct = company(embedded);
  ASSERT_EQ(through_odbc.record_count(), 1u);
  ASSERT_EQ(direct.record_count(), 1u);
  ASSERT_EQ(through_odbc.field_count(), direct.field_count());
  through_odbc.first();
  direct.first();
  for (std::size_t c = 0; c < direct.field_count(); ++c) {
    SCOPED_TRACE(direct.column(c).name);
    EXPECT_EQ(through_odbc.column(c).name, direct.column(c).name);
    EXPECT_EQ(through_odbc.column(c).kind, direct.column(c).kind);
    EXPECT_TRUE(through_odbc.field(c) == direct.field(c)) << through_odbc.field(c).as_text();
  }
  EXPECT_EQ(through_odbc.field("CODIGO_EMPRESA"), Value::int16(7));
  EXPECT_EQ(through_odbc.field("RAZAO_SOCIAL"), Value::wide_text(long_text()));
  EXPECT_TRUE(through_odbc.field("NOME_FANTASIA").is_null());
  EXPECT_TRUE(through_odbc.field("SIF").is_null());
  EXPECT_EQ(through_odbc.field("LOGOTIPO"), Value::blob(every_byte(20000)));
  EXPECT_EQ(through_odbc.field("ECHO"),
            Value::date_time(DateTime::from_parts(2026, 12, 14, 10, 30, 15)));
  EXPECT_EQ(through_odbc.field("DIA"), Value::date_time(DateTime::from_date(2026, 12, 14)));
  EXPECT_EQ(through_odbc.field("X"), Value::float64(1.5));
  EXPECT_EQ(through_odbc.field("N"), Value::int64(42));
  EXPECT_EQ(through_odbc.field("T"), Value::wide_text("xç"));
  // Text in the statement itself reaches the back end as it is (the SQLite ODBC driver takes
  // 8-bit text from the driver manager).
  EXPECT_EQ(through_odbc.field("L"), Value::wide_text("São João — ç"));
}

TEST(OdbcSession, StatementsAndTheSessionsOwnFunctions) {
  PlantFixture plant;
  Connection c;
  test::configure_odbc(plant, c);
  EXPECT_EQ(Query(c, {"SELECT USER FROM DUAL"}).open().field("USER").as_text(), "CALHA");
  Query role(c, {std::string("SET ROLE TORVA_USER IDENTIFIED BY ") + test::kRolePassword});
  EXPECT_FALSE(role.returns_rows());
  EXPECT_EQ(role.exec(), 0);

  Query bind(c, {"BEGIN TORVA.PKG_TORVA.SET_EMPRESA(:empresa); END;"});
  bind.param("empresa") = Value::float64(5);
  EXPECT_FALSE(bind.returns_rows());
  bind.exec();
  Query company(c, {"SELECT TORVA.PKG_TORVA.GET_EMPRESA E FROM DUAL"});
  EXPECT_TRUE(company.returns_rows());
  EXPECT_EQ(company.open().field("E").as_int64(), 5);

  insert_company(c);
  Query rename(c, {"UPDATE TORVA_FIS.EMPRESA SET SIF = :S WHERE CODIGO_EMPRESA = :C"});
  rename.param("S") = Value::wide_text("2500");
  rename.param("C") = Value::int32(7);
  EXPECT_EQ(rename.exec(), 1);
  Query none(c, {"DELETE TORVA_PEC.DESTINO_ABATE WHERE ID_DESTINO_ABATE = 8"});
  EXPECT_EQ(none.exec(), 0);

  // A statement refused inside the back end's function surfaces, without the role's password.
  Query wrong_role(c, {"SET ROLE TORVA_USER IDENTIFIED BY WRONGROLEPW"});
  const std::string error = test::failure_text([&] { wrong_role.exec(); });
  EXPECT_NE(error.find("ORA-01979"), std::string::npos) << error;
  EXPECT_EQ(error.find("WRONGROLEPW"), std::string::npos) << error;
}

// A statement's count of rows is its own, as Oracle's: the rows a foreign key's ON DELETE CASCADE
// removes with them are not counted, through either driver.
TEST(OdbcSession, RowsAffectedAreTheStatementsOwn) {
  struct Case {
    const char* sql;
    std::int64_t rows;
  };
  const Case cases[] = {
      {"INSERT INTO TORVA_PEC.MOTIVO_DESCLASSIFICACAO (SIGLA, CODIGO, DESCRICAO) "
       "SELECT 'A', 1, 'a' FROM DUAL UNION ALL SELECT 'B', 2, 'b' FROM DUAL",
       2},
      {"INSERT INTO TORVA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, DESCRICAO) "
       "VALUES (1, 'UE', 'União Europeia')",
       1},
      {"INSERT INTO TORVA_PEC.DESTINO_ABATE_MOTIVO (ID_DESTINO_ABATE, MOTIVO_DESCLASSIFICACAO) "
       "SELECT 1, SIGLA FROM TORVA_PEC.MOTIVO_DESCLASSIFICACAO",
       2},
      {"DELETE TORVA_PEC.DESTINO_ABATE WHERE ID_DESTINO_ABATE = 1", 1},  // and its 2 reasons
      {"BEGIN TORVA.PKG_TORVA.SET_EMPRESA(5); END;", 0},
  };
  for (const bool through_odbc : {false, true}) {
    SCOPED_TRACE(through_odbc ? "ODBC" : "embedded");
    PlantThrough through(through_odbc);
    Connection& c = through.connection;
    for (const Case& statement : cases) {
      SCOPED_TRACE(statement.sql);
      EXPECT_EQ(Query(c, {statement.sql}).exec(), statement.rows);
    }
    Query left(c, {"SELECT COUNT(*) N FROM TORVA_PEC.DESTINO_ABATE_MOTIVO"});
    EXPECT_EQ(left.open().field("N").as_int64(), 0);
  }
}

// A NUMBER column takes what Oracle's takes, through either driver: a value wider than its
// precision (once rounded to its scale) is ORA-01438 and text that is no number ORA-01722, on
// insert and on update; and a value some other writer left in the file wider than the column's
// integer kind is ORA-01455 when read, never a narrowed number.
TEST(OdbcSession, NumberColumnsHoldOnlyWhatTheirPrecisionAllows) {
  constexpr const char* kTooWide = "ORA-01438: value larger than specified precision";
  constexpr const char* kNoNumber = "ORA-01722: invalid number";
  struct Case {
    const char* sql;
    const char* error;  // null: taken
  };
  const Case cases[] = {
      {"INSERT INTO TORVA_FIS.EMPRESA (CODIGO_EMPRESA) VALUES (40000)", kTooWide},
      {"INSERT INTO TORVA_FIS.EMPRESA (CODIGO_EMPRESA) VALUES (9999.6)", kTooWide},
      {"INSERT INTO TORVA_FIS.EMPRESA (CODIGO_EMPRESA) VALUES (-10000)", kTooWide},
      {"INSERT INTO TORVA_FIS.EMPRESA (CODIGO_EMPRESA) VALUES ('doze')", kNoNumber},
      {"INSERT INTO TORVA_FIS.EMPRESA (CODIGO_EMPRESA) VALUES (:TEXTO)", kNoNumber},
      {"INSERT INTO TORVA_FIS.EMPRESA (CODIGO_EMPRESA) VALUES (-9999)", nullptr},
      {"INSERT INTO TORVA_FIS.EMPRESA (CODIGO_EMPRESA) VALUES ('12')", nullptr},
      {"UPDATE TORVA_FIS.EMPRESA SET CODIGO_EMPRESA = 40000 WHERE CODIGO_EMPRESA = 12", kTooWide},
      {"UPDATE TORVA_FIS.EMPRESA SET CODIGO_EMPRESA = 'x' WHERE CODIGO_EMPRESA = 12", kNoNumber},
      {"UPDATE TORVA_FIS.EMPRESA SET CODIGO_EMPRESA = 13 WHERE CODIGO_EMPRESA = 12", nullptr},
      {"INSERT INTO TORVA_PEC.PROPRIEDADE_RURAL (DESCRICAO, AREA_HECTARES) "
       "VALUES ('a', 99999999.994)",
       nullptr},
      {"INSERT INTO TORVA_PEC.PROPRIEDADE_RURAL (DESCRICAO, AREA_HECTARES) "
       "VALUES ('b', 99999999.995)",
       kTooWide},
  };
  for (const bool through_odbc : {false, true}) {
    SCOPED_TRACE(through_odbc ? "ODBC" : "embedded");
    PlantThrough through(through_odbc);
    Connection& c = through.connection;
    for (const Case& write : cases) {
      SCOPED_TRACE(write.sql);
      Query q(c, {write.sql});
      if (std::string(write.sql).ends_with("(:TEXTO)")) q.param("TEXTO") = Value::wide_text("1a");
      const std::string error = test::failure_text([&] { q.exec(); });
      if (write.error)
        EXPECT_NE(error.find(write.error), std::string::npos) << error;
      else
        EXPECT_EQ(error, "");
    }
    Query read(c, {"SELECT CODIGO_EMPRESA FROM TORVA_FIS.EMPRESA ORDER BY 1"});
    DataSet companies = read.open();
    ASSERT_EQ(companies.record_count(), 2u);
    EXPECT_EQ(companies.field("CODIGO_EMPRESA"), Value::int16(-9999));

    // A writer without the plant's rules.
    c.close();
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(through.plant.path.c_str(), &raw), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(raw,
                           "DROP TRIGGER \"TORVA_FIS.EMPRESA#NUMBER_INSERT\"; INSERT INTO "
                           "\"TORVA_FIS.EMPRESA\" (CODIGO_EMPRESA) VALUES (40000)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    const std::string error = test::failure_text([&] { read.open(); });
    EXPECT_NE(error.find("ORA-01455: converting column overflows integer datatype"),
              std::string::npos)
        << error;
  }
}

// The session's rules refused a statement: the embedded driver says it as Oracle does, the SQLite
// ODBC driver in SQLite's words (or Oracle's, where a plant function refused it).
bool refused_by_the_rules(const std::string& error) {
  return error.find("ORA-01031: insufficient privileges") != std::string::npos ||
         error.find("not authorized") != std::string::npos ||
         error.find("is prohibited") != std::string::npos;
}

std::string failure_of(Query& q) {
  return test::failure_text([&] { q.returns_rows() ? void(q.open()) : void(q.exec()); });
}

// As on Oracle, the application's role opens the plant: a logged-on session without it (SET ROLE
// not run, or refused) reaches no plant table and no package, through either driver. The statements
// a driver keeps prepared follow the role as it changes: refused while it is off, run once it is
// on.
TEST(OdbcSession, UntilSetRoleSucceedsThePlantIsClosed) {
  for (const bool through_odbc : {false, true}) {
    SCOPED_TRACE(through_odbc ? "ODBC" : "embedded");
    PlantFixture plant(std::nullopt, through_odbc ? "odbc" : "embedded");
    Connection c;
    plant.log_on(c);
    if (through_odbc) c.set_param("Database", test::odbc_connection_string(plant.path));
    Query count(c, {"SELECT COUNT(*) N FROM TORVA_FIS.EMPRESA"});
    Query column(c, {"SELECT MAX(RAZAO_SOCIAL) R FROM TORVA_FIS.EMPRESA"});
    Query insert(c, {"INSERT INTO TORVA_FIS.EMPRESA (CODIGO_EMPRESA)",
                     "SELECT COUNT(*) + 1 FROM TORVA_FIS.EMPRESA"});
    Query key_list(c, {"DELETE TORVA.CLAUSULA_IN"});
    Query company(c, {"BEGIN TORVA.PKG_TORVA.SET_EMPRESA(5); END;"});
    Query rancher(c, {"SELECT TORVA_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(1) P FROM DUAL"});
    Query* const plant_statements[] = {&count, &column, &insert, &key_list, &company, &rancher};
    const auto expect_closed = [&] {
      for (Query* q : plant_statements) {
        const std::string error = failure_of(*q);
        EXPECT_TRUE(refused_by_the_rules(error)) << q->sql().front() << ": " << error;
      }
      EXPECT_EQ(Query(c, {"SELECT USER FROM DUAL"}).open().field("USER").as_text(), "CALHA");
    };
    expect_closed();

    Query role(c, {std::string("SET ROLE TORVA_USER IDENTIFIED BY ") + test::kRolePassword});
    Query wrong_role(c, {"SET ROLE TORVA_USER IDENTIFIED BY WRONGROLEPW"});
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      role.exec();
      for (Query* q : plant_statements) EXPECT_EQ(failure_of(*q), "") << q->sql().front();
      EXPECT_EQ(count.open().field("N").as_int64(), round + 1);
      // A refused SET ROLE leaves the session without the role, the kept statements included.
      EXPECT_NE(failure_of(wrong_role).find("ORA-01979"), std::string::npos);
      expect_closed();
      EXPECT_TRUE(c.connected());
    }
  }
}

// What Oracle keeps from a logged-on session stays closed through either driver: the database's
// users and roles with their password hashes, the file's own description (its path among it), and
// the writing of who may see which company, revoking included (a company's deletion would revoke
// its grants by cascade); the plant's own functions still read what they need, and the plant's
// owner still deletes a company with its grants.
TEST(OdbcSession, TheDictionaryAndThePermissionsAreClosedToASession) {
  const char* const refused[] = {
      "SELECT PASSWORD_HASH FROM PLANTDB.DB_USER",
      "SELECT COUNT(*) N FROM PLANTDB.DB_ROLE",
      "UPDATE PLANTDB.DB_ROLE SET PASSWORD_HASH = 'x'",
      "DELETE PLANTDB.DB_USER",
      "INSERT INTO PLANTDB.DB_USER (USERNAME, PASSWORD_HASH) VALUES ('INTRUSO', 'x')",
      "UPDATE TORVA.USUARIO SET TODAS_EMPRESAS = 1",
      "INSERT INTO TORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('CALHA', 1)",
      "DELETE FROM TORVA.USUARIO_EMPRESA",
      "DELETE TORVA.USUARIO_EMPRESA WHERE CODIGO_EMPRESA = 1",
      "DELETE TORVA.USUARIO",
      "DELETE TORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1",
      "SELECT NAME FROM sqlite_master",
      "SELECT \"file\" FROM pragma_database_list",
  };
  for (const bool through_odbc : {false, true}) {
    SCOPED_TRACE(through_odbc ? "ODBC" : "embedded");
    PlantThrough through(through_odbc);
    Connection& c = through.connection;
    Query(c, {"INSERT INTO TORVA_FIS.EMPRESA (CODIGO_EMPRESA) VALUES (1)"}).exec();
    const SqliteConnection owner = open_plant_database(through.plant.path);
    ASSERT_EQ(sqlite3_exec(
                  owner.get(),
                  R"(INSERT INTO "TORVA.USUARIO_EMPRESA" SELECT USUARIO, 1 FROM "TORVA.USUARIO")",
                  nullptr, nullptr, nullptr),
              SQLITE_OK);
    Query grants(c, {"SELECT COUNT(*) N FROM TORVA.USUARIO_EMPRESA"});
    for (const char* sql : refused) {
      SCOPED_TRACE(sql);
      Query q(c, {sql});
      const std::string error =
          test::failure_text([&] { q.returns_rows() ? void(q.open()) : void(q.exec()); });
      EXPECT_FALSE(error.empty());
      EXPECT_EQ(error.find("pbkdf2"), std::string::npos) << error;
      EXPECT_EQ(error.find(through.plant.path), std::string::npos) << error;
      EXPECT_TRUE(refused_by_the_rules(error)) << error;
    }
    EXPECT_EQ(Query(c, {"SELECT TODAS_EMPRESAS FROM TORVA.USUARIO"}).open().field("TODAS_EMPRESAS"),
              Value::int8(1));
    Query allowed(c, {"SELECT TORVA.PERMISSAO_EMPRESA(1) P FROM DUAL"});
    EXPECT_EQ(allowed.open().field("P").as_int64(), 1);
    EXPECT_EQ(grants.open().field("N").as_int64(), 1);
    EXPECT_EQ(Query(c, {"SELECT COUNT(*) N FROM TORVA_FIS.EMPRESA"}).open().field("N").as_int64(),
              1);
    ASSERT_EQ(
        sqlite3_exec(owner.get(), R"(DELETE FROM "TORVA_FIS.EMPRESA")", nullptr, nullptr, nullptr),
        SQLITE_OK);
    EXPECT_EQ(grants.open().field("N").as_int64(), 0);
  }
}

TEST(OdbcSession, AFailingStatementCarriesItsSqlstateAndTheDriversMessage) {
  PlantFixture plant;
  Connection c;
  test::configure_odbc(plant, c);
  const std::string error =
      test::failure_text([&] { Query(c, {"SELECT NAO_EXISTE FROM DUAL"}).open(); });
  EXPECT_NE(error.find("no such column: NAO_EXISTE"), std::string::npos) << error;
  EXPECT_NE(error.find("(SQLSTATE HY000)"), std::string::npos) << error;
  EXPECT_TRUE(c.connected());
}

TEST(OdbcSession, RefusalsAreOneClearLineWithoutASecret) {
  PlantFixture plant;
  ::unsetenv("CALHA_ODBC_DRIVER");
  const std::string driver = std::string("DRIVER={") + CALHA_ODBC_TEST_DRIVER + "}";
  struct Case {
    const char* what;
    std::string database, password, expected;
  } cases[] = {
      {"a service name without CALHA_ODBC_DRIVER", "PLANTA_PROD", "settings-secret-1",
       "CALHA_ODBC_DRIVER"},
      {"a data source that does not exist", "DSN=calha_nao_existe", "settings-secret-1",
       "Data source name not found and no default driver specified (SQLSTATE IM002)"},
      {"a refused login", test::odbc_connection_string(plant.path), "settings-secret-1",
       "Logon recusado pelo banco de dados: [SQLite]ORA-01017: invalid username/password"},
      {"a connection string with its password, and no database",
       driver + ";Database=/nonexistent/plant.db;NoCreat=1;PWD={cs-secret;2}", "",
       "Conexão ao banco de dados recusada: [SQLite]connect failed"},
      {"a database without the stand-in's extension",
       driver + ";Database=" + plant.path + ";NoCreat=1", test::kUserPassword,
       "no such function: ORA_LOGON"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Connection connection;
    connection.set_param("Database", c.database);
    connection.set_param("User_Name", test::kUser);
    connection.set_param("Password", c.password);
    const std::string error = test::failure_text([&] { connection.open(); });
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    EXPECT_EQ(error.find_first_of("\r\n"), std::string::npos) << error;
    for (const char* secret : {"settings-secret-1", "cs-secret", test::kUserPassword})
      EXPECT_EQ(error.find(secret), std::string::npos) << error;
    EXPECT_FALSE(connection.connected());
  }
}

// Hostile bytes in a text cell come back alike through either driver: a text ends at its first NUL
// (the SQLite ODBC driver hands every text over as C text, so nothing after one could come back
// through it), and each byte of a malformed UTF-8 sequence is one U+FFFD; read as a column and
// as a computed one.
TEST(OdbcSession, HostileTextCellsComeBackAlikeThroughEitherDriver) {
  const std::pair<std::string, std::string> cases[] = {
      {std::string("Fazenda\0Boa Vista", 17), "Fazenda"},
      {"Jo\xE3o", "Jo\xEF\xBF\xBDo"},
      {"fim \xC3", "fim \xEF\xBF\xBD"},
      {"\xED\xA0\x80!", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD!"},
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {std::string("\x80x\0\xFF", 4), "\xEF\xBF\xBDx"},
      {"São João \xF0\x9F\x90\x84", "São João \xF0\x9F\x90\x84"},
  };
  for (const bool through_odbc : {false, true}) {
    SCOPED_TRACE(through_odbc ? "ODBC" : "embedded");
    PlantThrough through(through_odbc);
    {
      const SqliteConnection owner = open_plant_database(through.plant.path);
      sqlite3_stmt* insert = nullptr;
      ASSERT_EQ(sqlite3_prepare_v2(owner.get(),
                                   R"(INSERT INTO "TORVA_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL)
                                      VALUES (?1, ?2))",
                                   -1, &insert, nullptr),
                SQLITE_OK);
      for (int code = 0; const auto& [stored, read] : cases) {
        sqlite3_bind_int(insert, 1, ++code);
        sqlite3_bind_text(insert, 2, stored.data(), static_cast<int>(stored.size()),
                          SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
        sqlite3_reset(insert);
      }
      sqlite3_finalize(insert);
    }
    DataSet texts =
        Query(through.connection, {"SELECT RAZAO_SOCIAL, NVL(RAZAO_SOCIAL, '-') COMPUTED",
                                   "FROM TORVA_FIS.EMPRESA ORDER BY CODIGO_EMPRESA"})
            .open();
    ASSERT_EQ(texts.record_count(), std::size(cases));
    texts.first();
    for (const auto& [stored, read] : cases) {
      EXPECT_EQ(texts.field("RAZAO_SOCIAL").as_text(), read);
      EXPECT_EQ(texts.field("COMPUTED").as_text(), read);
      texts.next();
    }
  }
}

// The SQLite ODBC driver reads no braces: a user or a password that could end its value would
// add attributes of its own, and a LoadExt among them loads and runs a library before the logon
// fails. Neither reaches the driver: the connection is refused first and nothing is loaded. The
// first run, with LoadExt in the connection string itself, shows the mark would be seen.
TEST(OdbcSession, NoSettingsValueAddsAConnectionAttribute) {
  PlantFixture plant;
  const std::string mark = plant.path + ".loaded";
  ::setenv("CALHA_LOAD_MARK", mark.c_str(), 1);
  const std::string load = std::string("LoadExt=") + CALHA_LOAD_MARK_LIBRARY;
  const std::string database =
      std::string("DRIVER={") + CALHA_ODBC_TEST_DRIVER + "};Database=" + plant.path + ";NoCreat=1";
  {
    Connection connection;
    connection.set_param("Database", database + ";" + load);
    EXPECT_FALSE(test::failure_text([&] { connection.open(); }).empty());
    ASSERT_TRUE(std::filesystem::exists(mark));
    std::filesystem::remove(mark);
  }
  struct Case {
    std::string user, password, refused;
  } cases[] = {
      {test::kUser, "x;" + load + ";", "A senha não pode conter"},
      {test::kUser, "{x;" + load + "}", "A senha não pode conter"},
      {"CALHA;" + load + ";", test::kUserPassword, "O nome do usuário não pode conter"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.user + " / " + c.password);
    Connection connection;
    connection.set_param("Database", database);
    connection.set_param("User_Name", c.user);
    connection.set_param("Password", c.password);
    const std::string error = test::failure_text([&] { connection.open(); });
    EXPECT_NE(error.find(c.refused), std::string::npos) << error;
    EXPECT_EQ(error.find("LoadExt"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(mark));
    EXPECT_FALSE(connection.connected());
  }
  ::unsetenv("CALHA_LOAD_MARK");
}

}  // namespace
}  // namespace calha
