// What calha sql prints for a statement on a plant database: CSV through the embedded driver and
// through ODBC alike, Oracle's numbers and dates, parameters typed as written and hostile texts;
// on the empty plant fixture, and a generated day of 300 animals for the report queries.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "apps/calha/commands.h"
#include "reports/calha/report_queries.h"
#include "tests/support/comma_locale.h"
#include "tests/support/odbc_plant.h"
#include "tests/support/plant_fixture.h"
#include "tests/support/report_texts.h"

namespace calha {
namespace {

using test::PlantFixture;

struct SqlRun {
  int status;
  std::string out, err;
};

SqlRun sql(const std::string& database, std::vector<std::string> extra) {
  ::setenv("CALHA_USER_PASSWORD", test::kUserPassword, 1);
  Args args = {"--database", database, "--user", test::kUser};
  args.insert(args.end(), extra.begin(), extra.end());
  std::ostringstream out, err;
  const int status = sql_command(args, out, err);
  return {status, out.str(), err.str()};
}

SqlRun sql(const PlantFixture& plant, std::vector<std::string> extra) {
  return sql(plant.path, std::move(extra));
}

TEST(SqlCommand, PrintsCsv) {
  PlantFixture plant;
  const SqlRun r =
      sql(plant, {"SELECT 1 A, 2.5 B, NULL C, 'x,\"y\"' D, 'Não' \"Descrição\" FROM DUAL"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "A,B,C,D,Descrição\n1,2.5,,\"x,\"\"y\"\"\",Não\n");
}

// A company name stored with a NUL and malformed UTF-8 (written on the file by its owner) reaches
// the CSV as the same valid UTF-8 through either driver: cut at the NUL, each bad byte a U+FFFD.
TEST(SqlCommand, HostileTextReachesTheCsvAlikeThroughEitherDriver) {
  PlantFixture plant;
  {
    const SqliteConnection owner = open_plant_database(plant.path);
    ASSERT_EQ(sqlite3_exec(owner.get(),
                           R"(INSERT INTO "TORVA_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL)
                              VALUES (1, CAST(X'4A6FE36F2C20C3A700FF' AS TEXT)))",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
  }
  const std::vector<std::string> query = {"SELECT RAZAO_SOCIAL FROM TORVA_FIS.EMPRESA"};
  const std::string csv = "RAZAO_SOCIAL\n\"Jo\xEF\xBF\xBDo, ç\"\n";
  EXPECT_EQ(sql(plant, query).out, csv);
  EXPECT_EQ(sql(test::odbc_connection_string(plant.path), query).out, csv);
}

// Numbers show as Oracle shows its decimal NUMBER, never the binary value's last digits; one beyond
// NUMBER's range is Oracle's overflow error.
TEST(SqlCommand, NumbersAsOracleShowsThem) {
  PlantFixture plant;
  const SqlRun r =
      sql(plant, {"SELECT 1.1 * 3 A, 0 * -1.5 B, 1e20 C, 0.1 + 0.2 D, -2.5 E FROM DUAL"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "A,B,C,D,E\n3.3,0,100000000000000000000,0.3,-2.5\n");
  for (const char* overflow : {"SELECT 1e400 FROM DUAL", "SELECT 1e125 * 100 FROM DUAL",
                               "SELECT TO_NUMBER('1e400') FROM DUAL"}) {
    SCOPED_TRACE(overflow);
    const SqlRun o = sql(plant, {overflow});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err.find("ORA-01426: numeric overflow"), 11u) << o.err;
  }
}

// A --param value is a number only when it is written as one; a whole number is never rounded to
// 64 bits, and nan, inf, 0x10 or 1,5 are texts. Whatever the C locale says.
TEST(SqlCommand, ParameterValuesAreTypedAsWritten) {
  PlantFixture plant;
  const test::CommaDecimalLocale comma;
  const std::pair<const char*, const char*> cases[] = {
      {"5", "v=5"},        {"-12", "v=-12"},     {"2.5", "v=2.5"},
      {"-0.25", "v=-.25"}, {"1e3", "v=1000"},    {"9223372036854775807", "v=9223372036854775807"},
      {"nan", "v=nan"},    {"inf", "v=inf"},     {"-Infinity", "v=-Infinity"},
      {"0x10", "v=0x10"},  {"1,5", "\"v=1,5\""}, {"+5", "v=+5"},
      {" 5", "v= 5"},      {"null", "v="},       {"2026-02-30", "v=2026-02-30"},
  };
  for (const auto& [value, shown] : cases) {
    SCOPED_TRACE(value);
    const SqlRun r =
        sql(plant, {"--param", std::string("p=") + value, "SELECT 'v=' || :p V FROM DUAL"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "V\n" + std::string(shown) + "\n");
  }
  EXPECT_EQ(sql(plant, {"--param", "p=2026-12-14", "SELECT :p P FROM DUAL"}).out,
            "P\n2026-12-14 00:00:00\n");
  for (const char* beyond : {"99999999999999999999", "-9223372036854775809", "1e400"}) {
    SCOPED_TRACE(beyond);
    const SqlRun r = sql(plant, {"--param", std::string("p=") + beyond, "SELECT :p FROM DUAL"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind(std::string("calha sql: --param p=") + beyond + ": ", 0), 0u) << r.err;
  }
}

// "--" ends the options: a statement may begin with a comment.
TEST(SqlCommand, DoubleDashEndsTheOptions) {
  PlantFixture plant;
  const SqlRun r = sql(plant, {"--", "-- o total\nSELECT 1 N FROM DUAL"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "N\n1\n");
  EXPECT_EQ(sql(plant, {"-- o total\nSELECT 1 N FROM DUAL"}).status, 2);
  EXPECT_EQ(sql(plant, {"--", "SELECT 1 FROM DUAL", "SELECT 2 FROM DUAL"}).status, 2);
}

TEST(SqlCommand, DateColumnsAndStatements) {
  PlantFixture plant;
  EXPECT_EQ(sql(plant, {"INSERT INTO TORVA_PEC.DIA (ID_DIA, NUMERO_DIA, DATA_EMISSAO) "
                        "VALUES (1, '0001', DATE '2026-12-14')"})
                .out,
            "1 rows affected\n");
  EXPECT_EQ(
      sql(plant, {"--param", "K=1", "SELECT DATA_EMISSAO FROM TORVA_PEC.DIA WHERE ID_DIA = :K"})
          .out,
      "DATA_EMISSAO\n2026-12-14 00:00:00\n");
  EXPECT_EQ(sql(plant, {"SELECT DATE '2026-12-14' D, TO_DATE('14/12/2026 10:30', "
                        "'DD/MM/YYYY HH24:MI') T FROM DUAL"})
                .out,
            "D,T\n2026-12-14 00:00:00,2026-12-14 10:30:00\n");
  EXPECT_EQ(sql(plant, {"--param", "K=1", "DELETE TORVA_PEC.DIA WHERE ID_DIA = :K"}).out,
            "1 rows affected\n");
  EXPECT_EQ(sql(plant, {"DELETE TORVA_PEC.DIA WHERE ID_DIA = 1"}).out, "0 rows affected\n");
  // The key-list table is each session's own: every run of calha sql is a new session.
  EXPECT_EQ(sql(plant, {"INSERT INTO TORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 2)"}).out,
            "1 rows affected\n");
  EXPECT_EQ(sql(plant, {"SELECT COUNT(*) N FROM TORVA.CLAUSULA_IN"}).out, "N\n0\n");
}

TEST(SqlCommand, RunsTheReportQueriesOnAGeneratedDay) {
  PlantFixture plant(SampleDayOptions{DateTime::from_date(2026, 12, 14), 300, 3});
  SqlRun lines = sql(plant, {test::joined(Q_LinhaProducao_SQL())});
  ASSERT_EQ(lines.status, 0) << lines.err;
  EXPECT_EQ(lines.out.substr(0, lines.out.find('\n')),
            "ID_LINHA_PRODUCAO,CODIGO_EMPRESA,DESCRICAO,CAMPO_ORDEM");
  SqlRun lots = sql(plant, {"--param", "codigo_empresa=1", "--param", "data_abate=2026-12-14",
                            test::joined(Q_LoteAbate_SQL())});
  ASSERT_EQ(lots.status, 0) << lots.err;
  EXPECT_EQ(lots.out.rfind("SEQUENCIA,PROPRIEDADE_RURAL\n0,< Todos >\n1,( 1 )", 0), 0u) << lots.out;
  SqlRun report = sql(plant, {"--param", "ID_LINHA_PRODUCAO=1", "--param", "DATA_ABATE=2026-12-14",
                              "--param", "SITUACAO=2", "--param", "SEQUENCIA=0", "--param",
                              "filtrarProcedencia=0", test::joined(Q_Relatorio_SQL())});
  ASSERT_EQ(report.status, 0) << report.err;
  EXPECT_GT(std::count(report.out.begin(), report.out.end(), '\n'), 10);
}

// --database takes an ODBC connection string too; the driver session tells a query from a
// statement, so the command translates nothing itself.
TEST(SqlCommand, ReachesTheSameDatabaseThroughOdbc) {
  PlantFixture plant(SampleDayOptions{DateTime::from_date(2026, 12, 14), 200, 5});
  const std::string odbc = test::odbc_connection_string(plant.path);
  EXPECT_EQ(sql(odbc, {"INSERT INTO TORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) "
                       "VALUES (9, 'Frigorífico Nove')"})
                .out,
            "1 rows affected\n");
  EXPECT_EQ(sql(odbc, {"BEGIN TORVA.PKG_TORVA.SET_EMPRESA(2); END;"}).out, "0 rows affected\n");
  const std::vector<std::vector<std::string>> queries = {
      {"SELECT 1 A, 2.5 B, NULL C, 'x,\"y\"' D, 'Não' \"Descrição\" FROM DUAL"},
      {"--param", "K=9",
       "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL, DATE '2026-12-14' D "
       "FROM TORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :K"},
      {test::joined(Q_LinhaProducao_SQL())},
      {"SELECT 1.1 * 3 A, 0 * -1.5 B, SUM(PESO_CARCACA) S FROM TORVA_PEC.REGISTRO_ABATE"},
  };
  for (const auto& query : queries) {
    SCOPED_TRACE(query.back());
    const SqlRun through_odbc = sql(odbc, query);
    EXPECT_EQ(through_odbc.status, 0) << through_odbc.err;
    EXPECT_EQ(through_odbc.out, sql(plant, query).out);
  }
  EXPECT_EQ(sql(odbc, {"--param", "K=9",
                       "UPDATE TORVA_FIS.EMPRESA SET SIF = :K WHERE CODIGO_EMPRESA = :K"})
                .out,
            "1 rows affected\n");
  EXPECT_EQ(sql(odbc, {"SELECT 1e125 * 100 FROM DUAL"}).err,
            "calha sql: ORA-01426: numeric overflow\n");
  ::setenv("CALHA_USER_PASSWORD", "wrong-odbc-secret", 1);
  std::ostringstream out, err;
  EXPECT_EQ(sql_command({"--database", odbc, "--user", "calha", "SELECT 1 FROM DUAL"}, out, err),
            1);
  const std::string error = err.str();
  EXPECT_NE(error.find("ORA-01017: invalid username/password; logon denied"), std::string::npos)
      << error;
  EXPECT_EQ(error.find("wrong-odbc-secret"), std::string::npos) << error;
  EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1);
}

// calha sql's session is the library's: the role enabled with the installation's role password,
// without which it runs nothing on the plant, on either driver.
TEST(SqlCommand, EnablesTheRoleAsTheLibraryDoes) {
  PlantFixture plant(SampleDayOptions{DateTime::from_date(2026, 12, 14), 20, 5});
  const char* const statement = "SELECT COUNT(*) N FROM TORVA_PEC.REGISTRO_ABATE";
  struct Case {
    const char* role_password;  // null: not set
    const char* error;          // null: the statement runs
  };
  const Case cases[] = {
      {nullptr, "A configuração da instalação CALHA_ROLE_PASSWORD"},
      {"WRONGROLEPW", "ORA-01979: missing or invalid password for role 'TORVA_USER'"},
      {test::kRolePassword, nullptr},
  };
  for (const std::string& database : {plant.path, test::odbc_connection_string(plant.path)}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(database + " " + (c.role_password ? c.role_password : "(unset)"));
      if (c.role_password)
        ::setenv("CALHA_ROLE_PASSWORD", c.role_password, 1);
      else
        ::unsetenv("CALHA_ROLE_PASSWORD");
      const SqlRun r = sql(database, {statement});
      if (!c.error) {
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "N\n20\n");
        continue;
      }
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.err.rfind("calha sql: ", 0), 0u) << r.err;
      EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
      EXPECT_EQ(r.err.find("WRONGROLEPW"), std::string::npos) << r.err;
    }
  }
}

TEST(SqlCommand, ErrorsAreOneLineWithStatusOne) {
  PlantFixture plant;
  struct Case {
    std::vector<std::string> args;
    const char* error_start;
  };
  const Case cases[] = {
      {{"SELECT NOPE FROM DUAL"}, "calha sql: "},
      {{"SELECT 1 FROM DUAL CONNECT BY 1 = 1"},
       "calha sql: construção SQL não suportada: CONNECT BY"},
      {{"--param", "X=1", "SELECT 1 FROM DUAL"},
       "calha sql: O parâmetro 'X' não existe na instrução."},
      {{"SELECT :X FROM DUAL"}, "calha sql: O parâmetro 'X' não tem valor."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    const SqlRun r = sql(plant, c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind(c.error_start, 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
  }
  ::setenv("CALHA_USER_PASSWORD", "wrong", 1);
  std::ostringstream out, err;
  EXPECT_EQ(
      sql_command({"--database", plant.path, "--user", "calha", "SELECT 1 FROM DUAL"}, out, err),
      1);
  EXPECT_EQ(err.str(), "calha sql: ORA-01017: invalid username/password; logon denied\n");
  EXPECT_EQ(sql_command({"--database", plant.path, "SELECT 1 FROM DUAL"}, out, err), 2);
}

}  // namespace
}  // namespace calha
