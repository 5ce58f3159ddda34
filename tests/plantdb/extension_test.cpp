// The stored functions on a small fixture, through raw SQLite with the functions registered:
// logon and role against the stored hashes, the company bound per connection, the company
// permission, the lot texts and the anomaly text, and that answers follow changes to the data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/date_time.h"
#include "plantdb/accounts.h"
#include "plantdb/plant_database.h"
#include "tests/plantdb/plantdb_test_support.h"

namespace calha {
namespace {

using test::Answer;
using test::ask;
using test::run;
using test::value;

constexpr const char* kRolePassword = "role-Secret-1";
constexpr const char* kAnaPassword = "ana-Secret-1";
constexpr const char* kBetoPassword = "beto-Secret-1";
// This is the one text every refused logon answers: a wrong, re-cased, empty or NULL password, an
// unknown or NULL user, and a role name given as a user.
constexpr const char* kLogonDenied = "ORA-01017: invalid username/password; logon denied";

// Lot 10 comes from order 1, with rancher 2 and farm 1 in Rio Verde/GO. Lot 20 has no rancher, and
// its farm 2 has no town. Lot 30 has no farm. Lot 40 names entity 3 and farm 3, whose texts are
// empty. Animals 100 to 103 are in lot 10 and animal 200 is in lot 20. Reason PH has VISIB_CALHA
// 0. The DATA_HORA fractions order the anomalies within day 45427.
constexpr const char* kFixture = R"(
INSERT INTO "TORVA_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'A'), (2, 'B'), (3, 'C');
INSERT INTO "TORVA_VEN.CIDADE" (ID_CIDADE, NOME, UF) VALUES (1, 'Rio Verde', 'GO');
INSERT INTO "TORVA_VEN.ENTIDADE" (ID_ENTIDADE, NOME)
  VALUES (1, 'Agropecuária Prado Ltda.'), (2, 'João Prado'), (3, '');
INSERT INTO "TORVA_PEC.PROPRIEDADE_RURAL" (ID_PROPRIEDADE_RURAL, DESCRICAO, ID_CIDADE)
  VALUES (1, 'Fazenda Buriti', 1), (2, 'Fazenda Jatobá', NULL), (3, '', 1);
INSERT INTO "TORVA_PEC.ORDEM_COMPRA_GADO" (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA,
    ID_ENTIDADE_PROPRIETARIO, ID_ENTIDADE_PECUARISTA, ID_PROPRIEDADE_RURAL)
  VALUES (1, 1, 1, 2, 1), (2, 1, 1, NULL, 2), (3, 1, 1, 2, NULL), (4, 1, 1, 3, 3);
INSERT INTO "TORVA_PEC.LOTE_ABATE" (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, DATA, SEQUENCIA)
  VALUES (10, 1, 45427, 1), (20, 2, 45427, 2), (30, 3, 45427, 3), (40, 4, 45427, 4);
INSERT INTO "TORVA_PEC.MOTIVO_DESCLASSIFICACAO" (SIGLA, CODIGO, DESCRICAO, VISIB_CALHA)
  VALUES ('CON', 11, 'Contusão', 1), ('ABS', 12, 'Abscesso', 1), ('PH', 52, 'pH acima de 5,8', 0);
INSERT INTO "TORVA_PEC.REGISTRO_ABATE" (ID_REGISTRO_ABATE, ID_LOTE_ABATE, DATA_ABATE, SEQUENCIA_ABATE)
  VALUES (100, 10, 45427, 1), (101, 10, 45427, 2), (102, 10, 45427, 3), (103, 10, 45427, 4),
         (200, 20, 45427, 5);
-- 101: the abscess is entered first but was recorded after the bruise.
INSERT INTO "TORVA_PEC.HISTORICO_ANOMALIA" (ID_REGISTRO_ABATE, MOTIVO_DESCLASSIFICACAO, DATA_HORA)
  VALUES (101, 'ABS', 45427.30), (101, 'CON', 45427.25),
         (102, 'CON', 45427.31), (102, 'CON', 45427.32), (102, 'ABS', 45427.33),
         (103, 'PH', 45427.40);
)";

// Each test gets its own file holding the fixture rows, the TORVA_USER role, ana with all
// companies and beto granted only company 2. Connections from connect() open that same file.
class PlantdbFunctions : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = test::fresh_database_path();
    db_ = test::fresh_plant_database(path_);
    run(db_.get(), kFixture);
    // The role and users are made through the accounts code, so the stored hashes are the ones the
    // logon and role functions check.
    create_role(db_.get(), "TORVA_USER", kRolePassword);
    create_user(db_.get(), "ana", kAnaPassword, true);
    create_user(db_.get(), "beto", kBetoPassword, false);
    grant_company(db_.get(), "beto", 2);
  }

  // This opens another connection on the test's file. Tests use it to show that session state
  // stays with the connection that set it.
  SqliteConnection connect() { return open_plant_database(path_); }

  // User and password are pasted into the SQL as written. Callers pass quoted literals, or NULL to
  // test NULL arguments.
  static Answer logon(sqlite3* db, const std::string& user, const std::string& password) {
    return ask(db, "SELECT ORA_LOGON(" + user + ", " + password + ")");
  }

  std::string path_;
  SqliteConnection db_;
};

TEST_F(PlantdbFunctions, LogonChecksTheStoredHashAndSetsTheSessionUser) {
  struct Case {
    const char* user;
    std::string password;
    const char* session_user;  // nullptr: refused
  };
  // The cases show how names and passwords are matched. User names match in any case: 'Ana' logs
  // on as ANA. Passwords match exactly, so the upper-cased one is refused. TORVA_USER is a role,
  // not a user, so even its right password is refused.
  const Case cases[] = {
      {"'ana'", std::string("'") + kAnaPassword + "'", "ANA"},
      {"'Ana'", std::string("'") + kAnaPassword + "'", "ANA"},
      {"'beto'", std::string("'") + kBetoPassword + "'", "BETO"},
      {"'ana'", std::string("'") + kBetoPassword + "'", nullptr},
      {"'ana'", "'ANA-SECRET-1'", nullptr},
      {"'ana'", "''", nullptr},
      {"'ana'", "NULL", nullptr},
      {"'nobody'", std::string("'") + kAnaPassword + "'", nullptr},
      {"NULL", "NULL", nullptr},
      {"'TORVA_USER'", std::string("'") + kRolePassword + "'", nullptr},
  };
  for (const auto& c : cases) {
    // A fresh connection for each case keeps a successful logon from an earlier case from leaving
    // ORA_USER set.
    const auto db = connect();
    const Answer answer = logon(db.get(), c.user, c.password);
    if (c.session_user) {
      EXPECT_TRUE(answer.ok) << c.user << " " << answer.text;
      EXPECT_EQ(value(db.get(), "SELECT ORA_USER()"), c.session_user);
    } else {
      EXPECT_FALSE(answer.ok) << c.user << " " << c.password;
      EXPECT_EQ(answer.text, kLogonDenied);
      // After a refusal no session user exists, so ORA_USER() is NULL; ask shows it as the text
      // "NULL".
      EXPECT_EQ(value(db.get(), "SELECT ORA_USER()"), "NULL");
    }
  }
}

TEST_F(PlantdbFunctions, AFailedLogonKeepsTheSessionAsItWas) {
  ASSERT_TRUE(logon(db_.get(), "'ana'", std::string("'") + kAnaPassword + "'").ok);
  // This refused logon comes after a successful one. It must not clear or replace the user already
  // logged on.
  EXPECT_FALSE(logon(db_.get(), "'beto'", "'wrong'").ok);
  EXPECT_EQ(value(db_.get(), "SELECT ORA_USER()"), "ANA");
}

TEST_F(PlantdbFunctions, SetRoleChecksTheRolePassword) {
  const std::string right = std::string("'") + kRolePassword + "'";
  // Before any logon, even the right role password is refused as not logged on.
  EXPECT_EQ(ask(db_.get(), "SELECT ORA_SET_ROLE('TORVA_USER', " + right + ")").text,
            "ORA-01012: not logged on");
  ASSERT_TRUE(logon(db_.get(), "'ana'", std::string("'") + kAnaPassword + "'").ok);
  struct Case {
    const char* role;
    std::string password;
    const char* error;  // nullptr: enabled
  };
  // The role name matches in any case, but the password must match exactly. A re-cased password,
  // NULL or a user's password gives ORA-01979. An unknown role gives ORA-01924 whatever the
  // password.
  const Case cases[] = {
      {"'TORVA_USER'", right, nullptr},
      {"'torva_user'", right, nullptr},
      {"'TORVA_USER'", "'role-secret-1'",
       "ORA-01979: missing or invalid password for role 'TORVA_USER'"},
      {"'TORVA_USER'", "NULL", "ORA-01979: missing or invalid password for role 'TORVA_USER'"},
      {"'TORVA_USER'", std::string("'") + kAnaPassword + "'",
       "ORA-01979: missing or invalid password for role 'TORVA_USER'"},
      {"'DBA'", right, "ORA-01924: role 'DBA' not granted or does not exist"},
  };
  for (const auto& c : cases) {
    const Answer answer =
        ask(db_.get(), std::string("SELECT ORA_SET_ROLE(") + c.role + ", " + c.password + ")");
    if (c.error) {
      EXPECT_FALSE(answer.ok) << c.role << " " << c.password;
      EXPECT_EQ(answer.text, c.error);
    } else {
      EXPECT_TRUE(answer.ok) << c.role << " " << answer.text;
      // An enabled role answers NULL, like a procedure with no result.
      EXPECT_EQ(answer.text, "NULL");
    }
  }
}

TEST_F(PlantdbFunctions, EachConnectionKeepsItsOwnCompany) {
  const auto first = connect();
  const auto second = connect();
  EXPECT_EQ(value(first.get(), "SELECT TORVA__PKG_TORVA__GET_EMPRESA()"), "NULL");
  EXPECT_EQ(value(first.get(), "SELECT TORVA__PKG_TORVA__SET_EMPRESA(1)"), "NULL");
  EXPECT_EQ(value(second.get(), "SELECT TORVA__PKG_TORVA__GET_EMPRESA()"), "NULL");
  // Company 2.0 is read back below as the integer 2, so it compares equal to CODIGO_EMPRESA in the
  // join.
  run(second.get(), "SELECT TORVA__PKG_TORVA__SET_EMPRESA(2.0)");
  EXPECT_EQ(value(first.get(), "SELECT TORVA__PKG_TORVA__GET_EMPRESA()"), "1");
  EXPECT_EQ(value(second.get(), "SELECT TORVA__PKG_TORVA__GET_EMPRESA()"), "2");
  // typeof shows the stored company is an integer, not a real, after the whole-valued 2.0.
  EXPECT_EQ(value(second.get(), "SELECT typeof(TORVA__PKG_TORVA__GET_EMPRESA())"), "integer");
  // The company joins and compares like the tables' company codes.
  EXPECT_EQ(value(second.get(), R"(SELECT RAZAO_SOCIAL FROM "TORVA_FIS.EMPRESA"
                                   WHERE CODIGO_EMPRESA = TORVA__PKG_TORVA__GET_EMPRESA())"),
            "B");
}

// SYSDATE is this machine's clock until an administrator sets a drift on the file; every call
// reads it, so a connection already open follows a change.
TEST_F(PlantdbFunctions, SysdateIsTheServerClockWithTheDriftSetOnTheFile) {
  const auto session = connect();
  // ahead() gives how many days SYSDATE runs ahead of this process's clock. Two seconds (kSecond
  // is one second in days) absorbs the time between the two reads.
  const auto ahead = [&] {
    return std::stod(value(session.get(), "SELECT ORA_SYSDATE()")) - DateTime::now().days();
  };
  constexpr double kSecond = 1.0 / 86400;
  EXPECT_NEAR(ahead(), 0, 2 * kSecond);
  // The clock table is created after the session opened. The session's next ORA_SYSDATE still
  // picks up the -0.126-day drift.
  run(db_.get(), R"(CREATE TABLE [PLANTDB.SERVER_CLOCK] (DRIFT_DAYS REAL NOT NULL);
                    INSERT INTO [PLANTDB.SERVER_CLOCK] VALUES (-0.126);)");
  EXPECT_NEAR(ahead(), -0.126, 2 * kSecond);
  // Changing the drift to +0.125 shows up on the next call of the session already open.
  run(db_.get(), "UPDATE [PLANTDB.SERVER_CLOCK] SET DRIFT_DAYS = 0.125");
  EXPECT_NEAR(ahead(), 0.125, 2 * kSecond);
}

// The key-list table is the session's own: neither another connection on the file nor the same
// connection after a new logon sees its rows, and a shared table of an older file stays hidden.
TEST_F(PlantdbFunctions, EachSessionKeepsItsOwnKeyList) {
  // This main-schema table named TORVA.CLAUSULA_IN holds row (3, 'OLD'). Sessions reading the
  // unqualified name do not see it: the first query answers NULL.
  run(db_.get(), R"(CREATE TABLE main."TORVA.CLAUSULA_IN" (CHAVE, CARACTER);
                    INSERT INTO main."TORVA.CLAUSULA_IN" VALUES (3, 'OLD'))");
  const auto first = connect();
  const auto second = connect();
  const std::string listed =
      R"(SELECT group_concat(CARACTER, ',') FROM "TORVA.CLAUSULA_IN" WHERE CHAVE = 3)";
  EXPECT_EQ(value(first.get(), listed), "NULL");
  run(first.get(),
      R"(INSERT INTO "TORVA.CLAUSULA_IN" (CHAVE, CARACTER) VALUES (3, 'UE'), (3, 'CN'))");
  run(second.get(), R"(INSERT INTO "TORVA.CLAUSULA_IN" (CHAVE, CARACTER) VALUES (3, 'CL'))");
  // Each connection sees only its own inserts: first lists UE,CN and second lists CL.
  EXPECT_EQ(value(first.get(), listed), "UE,CN");
  EXPECT_EQ(value(second.get(), listed), "CL");
  // Deleting key 3 on second leaves first's rows untouched.
  run(second.get(), R"(DELETE FROM "TORVA.CLAUSULA_IN" WHERE CHAVE = 3)");
  EXPECT_EQ(value(first.get(), listed), "UE,CN");
  ASSERT_TRUE(logon(first.get(), "'ana'", std::string("'") + kAnaPassword + "'").ok);
  // After the logon, first's list is empty again: the earlier UE,CN are gone.
  EXPECT_EQ(value(first.get(), listed), "NULL");
}

TEST_F(PlantdbFunctions, SetEmpresaTakesNumbersAndNullOnly) {
  struct Case {
    const char* argument;
    const char* company;  // nullptr: refused
  };
  // Numbers are kept as given, so 2.5 stays 2.5 and 0 is kept. The text '4' becomes 4, the empty
  // text becomes NULL, and 'abc' is refused.
  const Case cases[] = {
      {"3", "3"},       {"2.5", "2.5"}, {"'4'", "4"},       {"0", "0"},
      {"NULL", "NULL"}, {"''", "NULL"}, {"'abc'", nullptr},
  };
  for (const auto& c : cases) {
    // Setting 9 before each case shows that a refused argument leaves the earlier company in place
    // (company stays "9").
    run(db_.get(), "SELECT TORVA__PKG_TORVA__SET_EMPRESA(9)");
    const Answer answer =
        ask(db_.get(), std::string("SELECT TORVA__PKG_TORVA__SET_EMPRESA(") + c.argument + ")");
    const std::string company = value(db_.get(), "SELECT TORVA__PKG_TORVA__GET_EMPRESA()");
    if (c.company) {
      EXPECT_TRUE(answer.ok) << c.argument;
      EXPECT_EQ(company, c.company) << c.argument;
    } else {
      EXPECT_EQ(answer.text, "ORA-06502: PL/SQL: numeric or value error") << c.argument;
      EXPECT_EQ(company, "9") << c.argument;
    }
  }
}

TEST_F(PlantdbFunctions, ALogonStartsANewSessionWithoutCompany) {
  run(db_.get(), "SELECT TORVA__PKG_TORVA__SET_EMPRESA(1)");
  ASSERT_TRUE(logon(db_.get(), "'ana'", std::string("'") + kAnaPassword + "'").ok);
  EXPECT_EQ(value(db_.get(), "SELECT TORVA__PKG_TORVA__GET_EMPRESA()"), "NULL");
  // Right after the logon, TORVA__SET_NLS_PARAMETERS also answers NULL.
  EXPECT_EQ(value(db_.get(), "SELECT TORVA__SET_NLS_PARAMETERS()"), "NULL");
}

TEST_F(PlantdbFunctions, PermissaoEmpresaFollowsTheUsersGrants) {
  struct Case {
    const char* user;  // nullptr: nobody logged on
    const char* password;
    const char* company;
    const char* allowed;
  };
  // ana may use any company but NULL. beto may use only 2, written as 2 or 2.0. With nobody logged
  // on, the answer is 0 even for an existing company.
  const Case cases[] = {
      {"ana", kAnaPassword, "1", "1"},     {"ana", kAnaPassword, "3", "1"},
      {"ana", kAnaPassword, "NULL", "0"},  {"beto", kBetoPassword, "2", "1"},
      {"beto", kBetoPassword, "2.0", "1"}, {"beto", kBetoPassword, "1", "0"},
      {"beto", kBetoPassword, "3", "0"},   {nullptr, nullptr, "1", "0"},
  };
  for (const auto& c : cases) {
    const auto db = connect();
    if (c.user) {
      ASSERT_TRUE(
          logon(db.get(), std::string("'") + c.user + "'", std::string("'") + c.password + "'").ok);
    }
    EXPECT_EQ(value(db.get(), std::string("SELECT TORVA__PERMISSAO_EMPRESA(") + c.company + ")"),
              c.allowed)
        << (c.user ? c.user : "(nobody)") << " " << c.company;
  }
}

TEST_F(PlantdbFunctions, AllCompaniesIncludesCompaniesInsertedLater) {
  ASSERT_TRUE(logon(db_.get(), "'ana'", std::string("'") + kAnaPassword + "'").ok);
  // Company 4 is added after ana was created. The all-companies answer still covers it, so the
  // check reads the companies at call time.
  run(db_.get(), R"(INSERT INTO "TORVA_FIS.EMPRESA" (CODIGO_EMPRESA) VALUES (4))");
  EXPECT_EQ(value(db_.get(), "SELECT TORVA__PERMISSAO_EMPRESA(4)"), "1");
}

TEST_F(PlantdbFunctions, LotFunctionsAnswerThePurchaseOrdersRancherAndFarm) {
  struct Case {
    const char* lot;
    const char* rancher;
    const char* farm;
    const char* farm_with_town;
  };
  // The rows follow the fixture. Lot 10 has everything and gives "farm - town/UF". Lot 20 has no
  // rancher, and its farm has no town, so only the farm is given. Lot 30 has no farm. Lot 40's
  // empty names answer NULL. An unknown lot and a NULL lot answer NULL too.
  const Case cases[] = {
      {"10", "João Prado", "Fazenda Buriti", "Fazenda Buriti - Rio Verde/GO"},
      {"10.0", "João Prado", "Fazenda Buriti", "Fazenda Buriti - Rio Verde/GO"},
      {"20", "NULL", "Fazenda Jatobá", "Fazenda Jatobá"},  // no rancher; farm without town
      {"30", "João Prado", "NULL", "NULL"},                // no farm
      {"40", "NULL", "NULL", "NULL"},                      // empty texts are NULL
      {"99", "NULL", "NULL", "NULL"},                      // unknown lot
      {"NULL", "NULL", "NULL", "NULL"},
  };
  for (const auto& c : cases) {
    // The lot is pasted as SQL text, so "10.0" and "NULL" reach the three functions as literals.
    const std::string lot = c.lot;
    EXPECT_EQ(
        value(db_.get(), "SELECT TORVA_PEC__PKG_LOTE_ABATE__NOME_PECUARISTA_LOTE(" + lot + ")"),
        c.rancher)
        << lot;
    EXPECT_EQ(
        value(db_.get(), "SELECT TORVA_PEC__PKG_LOTE_ABATE__PROPRIEDADE_RURAL_LOTE(" + lot + ")"),
        c.farm)
        << lot;
    EXPECT_EQ(value(db_.get(),
                    "SELECT TORVA_PEC__PKG_LOTE_ABATE__PROPRIEDADE_RURAL_LOTE_CIDADE(" + lot + ")"),
              c.farm_with_town)
        << lot;
  }
}

TEST_F(PlantdbFunctions, ConcatenaAnomaliasListsEachReasonOnceInOrderOfRecord) {
  struct Case {
    const char* arguments;
    const char* text;
  };
  // The first argument is the animal; the second chooses codes (0) or descriptions (1). With a
  // third argument of 1, reasons whose VISIB_CALHA is 0 are left out: 103's PH gives NULL, yet 52
  // with 0. Animal 101 gives "11, 12" because CON's 45427.25 precedes ABS's 45427.30, although ABS
  // was inserted first.
  const Case cases[] = {
      {"100, 0, 1", "NULL"},    // no anomalies
      {"101, 0, 1", "11, 12"},  // by time of record, not order of entry
      {"102, 0, 1", "11, 12"},  // the bruise recorded twice is listed once
      {"103, 0, 1", "NULL"},    // only a reason not shown at the trough
      {"103, 0, 0", "52"},
      {"101, 1, 1", "Contusão, Abscesso"},  // descriptions instead of codes
      {"200, 0, 1", "NULL"},                // an animal of another lot, without anomalies
      {"999, 0, 1", "NULL"},                // no such animal
      {"NULL, 0, 1", "NULL"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(
        value(db_.get(), std::string("SELECT "
                                     "TORVA_PEC__PKG_HISTORICO_ANOMALIA__CONCATENA_ANOMALIAS(") +
                             c.arguments + ")"),
        c.text)
        << c.arguments;
}

// One statement over many animals keeps its anomaly look-up prepared from row to row; the
// look-up goes with the statement, whether it ran to its end or was left half way, so the
// connection still closes.
TEST_F(PlantdbFunctions, AStatementOverManyAnimalsAnswersEachAndLetsTheConnectionClose) {
  // A single statement calls both functions once for each animal row, in key order.
  constexpr const char* kEveryAnimal = R"(
SELECT ID_REGISTRO_ABATE, TORVA_PEC__PKG_HISTORICO_ANOMALIA__CONCATENA_ANOMALIAS(ID_REGISTRO_ABATE,
       0, 1), TORVA_PEC__PKG_LOTE_ABATE__PROPRIEDADE_RURAL_LOTE_CIDADE(ID_LOTE_ABATE)
  FROM "TORVA_PEC.REGISTRO_ABATE" ORDER BY ID_REGISTRO_ABATE)";
  // When to_the_end is false, the loop stops after the first row, leaving the statement mid-run
  // when it is finalized.
  for (const bool to_the_end : {true, false}) {
    SqliteConnection db = connect();
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db.get(), kEveryAnimal, -1, &statement, nullptr), SQLITE_OK);
    std::vector<std::string> answers;
    while (sqlite3_step(statement) == SQLITE_ROW) {
      const auto text = [&](int column) -> std::string {
        const auto* t = sqlite3_column_text(statement, column);
        return t ? reinterpret_cast<const char*>(t) : "NULL";
      };
      answers.push_back(text(0) + ": " + text(1) + " | " + text(2));
      if (!to_the_end) break;
    }
    const std::vector<std::string> expected = {
        "100: NULL | Fazenda Buriti - Rio Verde/GO", "101: 11, 12 | Fazenda Buriti - Rio Verde/GO",
        "102: 11, 12 | Fazenda Buriti - Rio Verde/GO", "103: NULL | Fazenda Buriti - Rio Verde/GO",
        "200: NULL | Fazenda Jatobá"};
    EXPECT_EQ(answers, to_the_end ? expected : std::vector<std::string>{expected[0]});
    // The statement is finalized before the close. sqlite3_close answers SQLITE_OK only when no
    // prepared statement is left on the connection, so a look-up still prepared inside a function
    // would make it fail.
    sqlite3_finalize(statement);
    // release() takes the handle from the SqliteConnection, so it is closed only here.
    EXPECT_EQ(sqlite3_close(db.release()), SQLITE_OK) << (to_the_end ? "whole" : "half way");
  }
}

TEST_F(PlantdbFunctions, AnswersFollowChangesOfThisAndOtherConnections) {
  const std::string anomalies =
      "SELECT TORVA_PEC__PKG_HISTORICO_ANOMALIA__CONCATENA_ANOMALIAS(100, 0, 1)";
  const std::string rancher = "SELECT TORVA_PEC__PKG_LOTE_ABATE__NOME_PECUARISTA_LOTE(10)";
  EXPECT_EQ(value(db_.get(), anomalies), "NULL");
  EXPECT_EQ(value(db_.get(), rancher), "João Prado");

  run(db_.get(), R"(INSERT INTO "TORVA_PEC.HISTORICO_ANOMALIA" (ID_REGISTRO_ABATE,
                    MOTIVO_DESCLASSIFICACAO, DATA_HORA) VALUES (100, 'ABS', 45427.5))");
  // The anomaly inserted on this connection shows up at once: "12".
  EXPECT_EQ(value(db_.get(), anomalies), "12");

  const auto other = connect();
  run(other.get(), R"(INSERT INTO "TORVA_PEC.HISTORICO_ANOMALIA" (ID_REGISTRO_ABATE,
                      MOTIVO_DESCLASSIFICACAO, DATA_HORA) VALUES (100, 'CON', 45427.6))");
  run(other.get(),
      R"(UPDATE "TORVA_VEN.ENTIDADE" SET NOME = 'João Prado Filho' WHERE ID_ENTIDADE = 2)");
  // CON is recorded at 45427.6, after ABS, so it comes second ("12, 11"). Both this and the
  // rancher's new name come from another connection's writes, so no earlier answer is kept.
  EXPECT_EQ(value(db_.get(), anomalies), "12, 11");
  EXPECT_EQ(value(db_.get(), rancher), "João Prado Filho");
}

TEST_F(PlantdbFunctions, SessionFunctionsCannotHideInAView) {
  // The view only stores the call. The refusal comes when the view is read.
  run(db_.get(), R"(CREATE VIEW LOGON_VIEW AS SELECT ORA_LOGON('ana', 'x') AS R)");
  EXPECT_FALSE(ask(db_.get(), "SELECT * FROM LOGON_VIEW").ok);
}

}  // namespace
}  // namespace calha
