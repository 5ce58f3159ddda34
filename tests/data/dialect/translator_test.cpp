// The translation itself, without an engine (so it also runs under wine): the names the SQLite
// back end must offer, the parameter list, what a statement returns, the (+) join layout of the
// report query, and refusals that name the construct without repeating the statement's text.
#include "data/dialect/translator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <thread>

#include "core/substitui_texto.h"
#include "data/dialect/oracle_functions.h"
#include "reports/calha/report_queries.h"
#include "tests/support/report_texts.h"

namespace calha::dialect {
namespace {

using Names = std::vector<std::string>;

TEST(Translate, WritesTheNamesTheSqliteBackEndOffers) {
  struct Case {
    // The expected texts show the rules. Identifiers are upper-cased and quoted, and a schema
    // stays inside the table's quoted name. The default table alias is the last part of the name.
    // Every select item gets the alias Oracle would give it, and FROM DUAL disappears. Package
    // paths flatten to double-underscore function calls. BEGIN ... END calls become SELECT. SET
    // ROLE upper-cases the role but passes the password as written, without its quotes.
    const char* oracle;
    const char* sqlite;
  } cases[] = {
      {"SELECT 1 FROM DUAL", "SELECT 1 AS \"1\""},
      {"select x from torva_pec.lote_abate",
       "SELECT \"X\" AS \"X\" FROM \"TORVA_PEC.LOTE_ABATE\" AS \"LOTE_ABATE\""},
      {"SELECT l.x FROM clausula_in l",
       "SELECT \"L\".\"X\" AS \"X\" FROM \"CLAUSULA_IN\" AS \"L\""},
      {"SELECT TORVA.PKG_TORVA.Get_Empresa FROM DUAL",
       "SELECT TORVA__PKG_TORVA__GET_EMPRESA() AS \"TORVA.PKG_TORVA.GET_EMPRESA\""},
      {"SELECT torva.permissao_empresa(1) p FROM DUAL",
       "SELECT TORVA__PERMISSAO_EMPRESA(1) AS \"P\""},
      {"SELECT SYSDATE \"Data\" FROM DUAL", "SELECT ORA_SYSDATE() AS \"Data\""},
      {"SELECT USER FROM DUAL", "SELECT ORA_USER() AS \"USER\""},
      {"SELECT ROWID FROM T", "SELECT rowid AS \"ROWID\" FROM \"T\""},
      {"BEGIN TORVA.PKG_TORVA.SET_EMPRESA(:empresa); END;",
       "SELECT TORVA__PKG_TORVA__SET_EMPRESA(?)"},
      {"BEGIN TORVA.SET_NLS_PARAMETERS; END;", "SELECT TORVA__SET_NLS_PARAMETERS()"},
      {"SET ROLE TORVA_USER IDENTIFIED BY ABC123", "SELECT ORA_SET_ROLE('TORVA_USER', 'ABC123')"},
      {"SET ROLE torva_user IDENTIFIED BY 123abc", "SELECT ORA_SET_ROLE('TORVA_USER', '123abc')"},
      {"SET ROLE TORVA_USER IDENTIFIED BY \"p@ss\"", "SELECT ORA_SET_ROLE('TORVA_USER', 'p@ss')"},
      {"DELETE TORVA.CLAUSULA_IN WHERE CHAVE = :Chave",
       "DELETE FROM \"TORVA.CLAUSULA_IN\" AS \"CLAUSULA_IN\" WHERE \"CHAVE\" = ?"},
      {"INSERT INTO TORVA.CLAUSULA_IN ( CHAVE , \nNUMERO ) \nVALUES ( :CHAVE , :DADOS )",
       "INSERT INTO \"TORVA.CLAUSULA_IN\" (\"CHAVE\", \"NUMERO\") VALUES (?, ?)"},
  };
  // The whole text is compared, so any change in spacing or quoting fails.
  for (const auto& c : cases) EXPECT_EQ(translate(c.oracle).sql, c.sqlite) << c.oracle;
}

TEST(Translate, FindsParametersOutsideStringsAndComments) {
  struct Case {
    // The names come back upper-cased and listed once, in the order they first appear. For
    // example, :b, :A, :B gives B then A. Binds inside literals and comments do not count, and a
    // doubled quote does not end a literal.
    const char* sql;
    Names names;
  } cases[] = {
      {"SELECT :b, :A, :B FROM DUAL", {"B", "A"}},
      {"SELECT 1 FROM T WHERE A = :SEQUENCIA OR B = :sequencia OR C = :Sequencia", {"SEQUENCIA"}},
      {"SELECT ':nao', '--:nao' FROM DUAL -- :nao\nWHERE X = :sim /* :nao */", {"SIM"}},
      {"SELECT 'it''s :nao' FROM DUAL WHERE X = :filtrarProcedencia", {"FILTRARPROCEDENCIA"}},
      {"SELECT 1 FROM DUAL", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(find_parameters(c.sql), c.names) << c.sql;
    // find_parameters and translate must agree on the list.
    EXPECT_EQ(translate(c.sql).parameters, c.names) << c.sql;
  }
}

// Drivers bind one value per plain ? marker, in the order the markers stand in the text they run:
// the translation's (where DECODE writes its subject once per branch and (+) joins move
// conditions) or, for Oracle, the statement itself.
TEST(Translate, NamesTheParameterOfEveryMarker) {
  // Unlike the parameter list, the markers keep repeats, one per ? in the output. The DECODE
  // subject :S appears twice. A ? inside a literal or a quoted alias is not a marker, and a bind
  // item's alias keeps its colon.
  struct Case {
    const char* oracle;
    const char* sqlite;
    Names markers;
  } cases[] = {
      {"SELECT :b, :A, :B FROM DUAL",
       "SELECT ? AS \":B\", ? AS \":A\", ? AS \":B\"",
       {"B", "A", "B"}},
      {"SELECT DECODE(:S, 0, 'a', 1, :T) X FROM DUAL",
       "SELECT CASE WHEN ? IS 0 THEN 'a' WHEN ? IS 1 THEN ? END AS \"X\"",
       {"S", "S", "T"}},
      {"SELECT '?1 :x' \"?2\", :Y FROM DUAL", "SELECT '?1 :x' AS \"?2\", ? AS \":Y\"", {"Y"}},
      {"SELECT 1 FROM DUAL", "SELECT 1 AS \"1\"", {}},
  };
  for (const auto& c : cases) {
    const Translation t = translate(c.oracle);
    EXPECT_EQ(t.sql, c.sqlite) << c.oracle;
    EXPECT_EQ(t.markers, c.markers) << c.oracle;
  }
  const Translation report = translate(test::joined(Q_Relatorio_SQL()));
  // In the large report query, the number of markers must equal the number of ? characters in its
  // translation.
  EXPECT_EQ(report.markers.size(),
            static_cast<std::size_t>(std::count(report.sql.begin(), report.sql.end(), '?')));
}

TEST(Translate, OracleBackEndsGetTheTextWithPlainMarkers) {
  // For Oracle drivers, only binds outside literals and comments become ?, and everything else
  // keeps its case, spacing and comments. The markers are upper-cased with repeats kept, so :a and
  // :A give A, A.
  struct Case {
    const char* oracle;
    const char* positional;
    Names markers;
  } cases[] = {
      {"BEGIN TORVA.PKG_TORVA.SET_EMPRESA(:empresa); END;",
       "BEGIN TORVA.PKG_TORVA.SET_EMPRESA(?); END;",
       {"EMPRESA"}},
      {"select :a,':b' -- :c\n, :A from dual /* :d */",
       "select ?,':b' -- :c\n, ? from dual /* :d */",
       {"A", "A"}},
      {"SELECT SYSDATE \"Data\" FROM DUAL", "SELECT SYSDATE \"Data\" FROM DUAL", {}},
  };
  for (const auto& c : cases) {
    const PositionalSql p = positional_sql(c.oracle);
    EXPECT_EQ(p.sql, c.positional) << c.oracle;
    EXPECT_EQ(p.markers, c.markers) << c.oracle;
  }
}

TEST(Translate, TellsQueriesFromStatements) {
  // SELECT, WITH and parenthesized set operations return rows. DML, PL/SQL blocks and SET ROLE do
  // not.
  struct Case {
    const char* sql;
    bool returns_rows;
  } cases[] = {
      {"SELECT 1 FROM DUAL", true},
      {"WITH X AS (SELECT 1 A FROM DUAL) SELECT A FROM X", true},
      {"(SELECT 1 FROM DUAL) UNION ALL (SELECT 2 FROM DUAL)", true},
      {"DELETE T WHERE A = 1", false},
      {"INSERT INTO T (A) VALUES (1)", false},
      {"UPDATE T SET A = 1", false},
      {"BEGIN S.P; END;", false},
      {"SET ROLE R IDENTIFIED BY P", false},
  };
  for (const auto& c : cases) EXPECT_EQ(translate(c.sql).returns_rows, c.returns_rows) << c.sql;
}

// SQLite keeps no date type, so the columns that are dates by their form are listed for the
// driver; the list names the statement's own result columns, through derived tables and stars.
TEST(Translate, ListsTheResultColumnsThatAreDatesByTheirForm) {
  // Some cases here: a column named by its expression uses the normalized text, so TRUNC ( sysdate
  // ) is listed as TRUNC(SYSDATE). NVL, CASE and DECODE count only when the expected result type
  // is a date. In a set operation, a date in any branch marks the column under the first branch's
  // name.
  struct Case {
    const char* sql;
    Names dates;
  } cases[] = {
      {"SELECT SYSDATE \"Data\", 1.5 N, 'x' T, :P P, USER U FROM DUAL", {"Data"}},
      {"SELECT SYSDATE, TRUNC ( sysdate ) FROM DUAL", {"SYSDATE", "TRUNC(SYSDATE)"}},
      {"SELECT DATE '2026-12-14' D, TIMESTAMP '2026-12-14 10:00:00' TS FROM DUAL", {"D", "TS"}},
      {"SELECT TO_DATE('14/12/2026', 'DD/MM/YYYY') D, TO_CHAR(SYSDATE, 'DD') C FROM DUAL", {"D"}},
      {"SELECT TRUNC(SYSDATE) D, ROUND(SYSDATE) R, TRUNC(SYSDATE, 'MM') M, TRUNC(1.5) N, "
       "SYSDATE - 1 S FROM DUAL",
       {"D", "R", "M"}},
      {"SELECT NVL(NULL, SYSDATE) A, COALESCE(DATE '2026-01-01', SYSDATE) B, NVL(SYSDATE, 1) C, "
       "NVL(NULL, NULL) D FROM DUAL",
       {"A", "B"}},
      {"SELECT CASE WHEN X = 1 THEN SYSDATE END A, CASE X WHEN 1 THEN NULL ELSE SYSDATE END B, "
       "CASE WHEN X = 1 THEN SYSDATE ELSE 0 END C, CASE WHEN SYSDATE > X THEN 1 END D FROM T",
       {"A", "B"}},
      // DECODE answers in the type of its first result.
      {"SELECT DECODE(X, 1, SYSDATE, NULL) A, DECODE(X, 1, SYSDATE, 2, DATE '2026-01-01') B, "
       "DECODE(X, 1, NULL, SYSDATE) C, DECODE(SYSDATE, X, 2) D, DECODE(X, 1, SYSDATE, 0) E FROM T",
       {"A", "B"}},
      {"SELECT T.* FROM (SELECT SYSDATE D, 1 N FROM DUAL) T", {"D"}},
      {"SELECT * FROM T, (SELECT SYSDATE D FROM DUAL)", {"D"}},
      {"SELECT T.D, D E, TRUNC(T.D) F, T.N, \"T\".\"D\" G FROM (SELECT SYSDATE D, 1 N FROM DUAL) T",
       {"D", "E", "F", "G"}},
      {"SELECT X.* FROM (SELECT T.*, 2 M FROM (SELECT SYSDATE D FROM DUAL) T) X", {"D"}},
      {"WITH W AS (SELECT SYSDATE D FROM DUAL) SELECT W.*, W.D AGAIN FROM W", {"D", "AGAIN"}},
      {"WITH W (A, B) AS (SELECT 1, SYSDATE FROM DUAL) SELECT * FROM W", {"B"}},
      {"SELECT SYSDATE D FROM DUAL UNION ALL SELECT NULL FROM DUAL", {"D"}},
      {"SELECT 1 N, NULL D FROM DUAL UNION SELECT 2, SYSDATE FROM DUAL ORDER BY 1", {"D"}},
      // Inner levels, hidden columns and stored tables give nothing.
      {"SELECT 1 D FROM (SELECT SYSDATE D FROM DUAL)", {}},
      {"SELECT D FROM T WHERE X IN (SELECT SYSDATE D FROM DUAL)", {}},
      {"SELECT D, T.E FROM (SELECT 1 X FROM DUAL), T", {}},
      {"SELECT T.D FROM TORVA.T T", {}},
      {"INSERT INTO T (A) SELECT SYSDATE FROM DUAL", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(translate(c.sql).date_columns, c.dates) << c.sql;
}

TEST(Translate, ReportQueriesTranslate) {
  struct Case {
    const char* what;
    std::string sql;
    Names parameters;
  } cases[] = {
      {"Q_LinhaProducao", test::joined(Q_LinhaProducao_SQL()), {}},
      {"Q_LoteAbate", test::joined(Q_LoteAbate_SQL()), {"CODIGO_EMPRESA", "DATA_ABATE"}},
      {"Q_Relatorio",
       test::joined(Q_Relatorio_SQL()),
       {"SEQUENCIA", "SITUACAO", "DATA_ABATE", "ID_LINHA_PRODUCAO", "FILTRARPROCEDENCIA"}},
      {"Q_Relatorio Conforme",
       test::joined(Q_Relatorio_SQL(), "/*AND*/", " AND R.RESULTADO_CLASSIFICACAO <> 'NE'"),
       {"SEQUENCIA", "SITUACAO", "DATA_ABATE", "ID_LINHA_PRODUCAO", "FILTRARPROCEDENCIA"}},
      {"Q_Relatorio Não Conforme",
       test::joined(Q_Relatorio_SQL(), "/*AND*/", " AND R.RESULTADO_CLASSIFICACAO = 'NE'"),
       {"SEQUENCIA", "SITUACAO", "DATA_ABATE", "ID_LINHA_PRODUCAO", "FILTRARPROCEDENCIA"}},
      {"Q_Legenda", test::joined(Q_Legenda_SQL()), {"ID_LOTE_ABATE", "DATA_ABATE", "SITUACAO"}},
  };
  for (const auto& c : cases) {
    // Each case's name tags its expectation failures, so a failing report query is easy to
    // identify.
    SCOPED_TRACE(c.what);
    const Translation t = translate(c.sql);
    EXPECT_TRUE(t.returns_rows);
    EXPECT_EQ(t.parameters, c.parameters);
    // Every (+) in the report queries must be rewritten. A leftover would reach SQLite as text it
    // cannot read.
    EXPECT_EQ(t.sql.find("(+)"), std::string::npos);
  }
}

TEST(Translate, OuterJoinsOfTheReportQueryBecomeLeftJoinsAfterWhatTheyName) {
  const std::string sql = translate(test::joined(Q_Relatorio_SQL())).sql;
  // The check uses EXPECT rather than ASSERT, so a missing text is reported and its npos position
  // flows into the order checks below.
  auto at = [&](const std::string& text) {
    const auto p = sql.find(text);
    EXPECT_NE(p, std::string::npos) << text;
    return p;
  };
  const auto r = at("\"TORVA_PEC.REGISTRO_ABATE\" AS \"R\"");
  const auto rc =
      at("LEFT JOIN \"TORVA_PEC.RACA\" AS \"RC\" ON \"R\".\"ID_RACA\" = \"RC\".\"ID_RACA\"");
  const auto rg = at(", \"TORVA_PEC.RECEBIMENTO_GADO\" AS \"RG\"");
  const auto g =
      at("LEFT JOIN \"TORVA_PEC.GTA\" AS \"G\" ON \"RG\".\"ID_RECEBIMENTO_GADO\" = "
         "\"G\".\"ID_RECEBIMENTO_GADO\"");
  const auto d = at("LEFT JOIN \"TORVA_PEC.DIA\" AS \"D\" ON \"R\".\"ID_DIA\" = \"D\".\"ID_DIA\"");
  const auto m = at("LEFT JOIN \"TORVA_PEC.MOTIVO_DESCLASSIFICACAO\" AS \"M\" ON");
  const auto where = at(" WHERE \"R\".\"DATA_ABATE\" = ?");
  EXPECT_LT(r, rc);
  // Each LEFT JOIN must come after the table its ON clause names, or SQLite could not resolve that
  // name.
  EXPECT_LT(rg, g);  // G joins through RG, an inner table
  EXPECT_LT(r, d);
  EXPECT_LT(r, m);
  EXPECT_LT(m, where);
  const auto z = at(") AS \"Z\"");  // the end of the SELECT that joins the tables
  EXPECT_LT(where, z);
  // The next LEFT JOIN after the WHERE must lie past the end of the joining SELECT, so no join
  // slips between the two. npos is larger than any position, so having no later join also passes.
  EXPECT_GT(sql.find("LEFT JOIN", where), z);
}

// SQLite would sort and copy every row once per distinct window; the report's totals and its
// totals of totals are read from its animals' rows materialized once, and from one grouped table
// per distinct partition: lot and situation, lot, situation, everything (the results are pinned
// by the engine tests).
TEST(Translate, WindowAggregatesOverADerivedTableReadItOnce) {
  const std::string report = translate(test::joined(Q_Relatorio_SQL())).sql;
  EXPECT_EQ(report.find(" OVER ("), std::string::npos);
  // The regex captures the name of each materialized CTE. The expected list is one table of rows
  // and one per distinct partition, in order.
  const std::regex table("\"(\\w+)\" AS MATERIALIZED \\(");
  std::vector<std::string> materialized;
  for (auto m = std::sregex_iterator(report.begin(), report.end(), table);
       m != std::sregex_iterator(); ++m)
    materialized.push_back((*m)[1]);
  EXPECT_EQ(materialized,
            (std::vector<std::string>{"ORA_WINDOW_1", "ORA_WINDOW_1_1", "ORA_WINDOW_1_2",
                                      "ORA_WINDOW_1_3", "ORA_WINDOW_1_4"}));
  // A window over a derived table that is not an aggregate stays a window function, and nothing is
  // materialized for it.
  const std::string ranked =
      translate("SELECT T.ID, ROW_NUMBER() OVER (ORDER BY T.ID) FROM (SELECT ID FROM X) T").sql;
  EXPECT_NE(ranked.find(" OVER ("), std::string::npos);
  EXPECT_EQ(ranked.find("MATERIALIZED"), std::string::npos);
}

// A function name goes through the catalogue even when quoted, so SQLite's own functions of the
// same name (substr, lower, ...) and the back end's ORA_ functions are out of reach.
TEST(Translate, QuotedFunctionNamesResolveAsOracleResolvesThem) {
  // A quoted upper-case name resolves as the unquoted name does, so "NVL" still becomes coalesce.
  // Quoted and unquoted parts of a package path can be mixed.
  struct Case {
    const char* oracle;
    const char* sqlite;
  } cases[] = {
      {"SELECT \"SUBSTR\"('abc', 0, 1) X FROM DUAL", "SELECT ORA_SUBSTR('abc', 0, 1) AS \"X\""},
      {"SELECT \"NVL\"(NULL, 1) X FROM DUAL", "SELECT coalesce(NULL, 1) AS \"X\""},
      {"SELECT \"TORVA\".\"PKG_TORVA\".\"GET_EMPRESA\" X FROM DUAL",
       "SELECT TORVA__PKG_TORVA__GET_EMPRESA() AS \"X\""},
      {"SELECT \"TORVA\".PKG_TORVA.\"GET_EMPRESA\"() X FROM DUAL",
       "SELECT TORVA__PKG_TORVA__GET_EMPRESA() AS \"X\""},
      {"SELECT \"TORVA\".\"PERMISSAO_EMPRESA\"(1) X FROM DUAL",
       "SELECT TORVA__PERMISSAO_EMPRESA(1) AS \"X\""},
      {"BEGIN \"TORVA\".\"PKG_TORVA\".\"SET_EMPRESA\"(1); END;",
       "SELECT TORVA__PKG_TORVA__SET_EMPRESA(1)"},
  };
  for (const auto& c : cases) EXPECT_EQ(translate(c.oracle).sql, c.sqlite) << c.oracle;
}

TEST(Translate, EveryCatalogueFunctionIsFound) {
  // Each of these names must be in the catalogue, and a name outside it, such as REGEXP_LIKE,
  // gives nullptr.
  for (const char* name :
       {"ABS",   "AVG",    "COALESCE", "CONCAT",  "COUNT",   "DECODE",    "DENSE_RANK", "GREATEST",
        "INSTR", "LEAST",  "LENGTH",   "LOWER",   "LPAD",    "LTRIM",     "MAX",        "MIN",
        "MOD",   "NVL",    "NVL2",     "RANK",    "REPLACE", "ROUND",     "ROW_NUMBER", "RPAD",
        "RTRIM", "SUBSTR", "SUM",      "TO_CHAR", "TO_DATE", "TO_NUMBER", "TRUNC",      "UPPER"})
    EXPECT_NE(find_oracle_function(name), nullptr) << name;
  EXPECT_EQ(find_oracle_function("REGEXP_LIKE"), nullptr);
}

TEST(Translate, RefusesWhatItCannotTranslateNamingTheConstruct) {
  struct Case {
    // Each refusal message must name its construct. A message is also checked never to contain the
    // literal word that most cases embed in their text. The refused cases include quoted
    // lower-case names, names with the back end's ORA_ prefix, and procedures named without their
    // schema, so a statement cannot reach the engine's own functions.
    const char* sql;
    const char* construct;
  } cases[] = {
      {"SELECT ID FROM T CONNECT BY PRIOR ID = PAI AND X = 'SEGREDO'", "CONNECT BY"},
      {"SELECT ID FROM T START WITH X = 'SEGREDO' CONNECT BY PRIOR ID = PAI", "START WITH"},
      {"SELECT ID FROM T WHERE X = 'SEGREDO' FOR UPDATE", "FOR UPDATE"},
      {"SELECT ROWNUM, 'SEGREDO' FROM DUAL", "ROWNUM"},
      {"SELECT REGEXP_SUBSTR('SEGREDO', 'S') FROM DUAL", "função REGEXP_SUBSTR"},
      {"SELECT CAST('SEGREDO' AS VARCHAR2(10)) FROM DUAL", "função CAST"},
      {"SELECT LISTAGG(X, 'SEGREDO') WITHIN GROUP (ORDER BY X) FROM T", "função LISTAGG"},
      {"MERGE INTO T USING S ON (T.A = 'SEGREDO') WHEN MATCHED THEN DELETE", "instrução MERGE"},
      {"SELECT * FROM A, B WHERE A.X = B.X(+) OR A.Y = 'SEGREDO'", "(+) numa condição sob OR"},
      {"SELECT * FROM A, B WHERE NOT (A.X = B.X(+))", "(+) numa condição sob OR ou NOT"},
      {"SELECT * FROM A, B WHERE A.X(+) = B.X AND B.Y(+) = A.Y", "(+) juntando duas tabelas"},
      {"SELECT * FROM A, B WHERE A.X(+) = B.X(+)", "(+) em duas tabelas numa só condição"},
      {"SELECT * FROM A, B WHERE X(+) = B.X", "(+) numa coluna sem o nome da sua tabela"},
      {"SELECT * FROM A, B WHERE A.X(+) = Y", "(+) condição que cita uma coluna sem"},
      {"SELECT A.X(+) FROM A", "(+) fora das condições WHERE"},
      {"SELECT * FROM A JOIN B ON A.X = B.X, C WHERE A.Y = C.Y(+)", "(+) junto com a sintaxe JOIN"},
      {"SELECT * FROM A WHERE A.X = ANY (SELECT 'SEGREDO' FROM DUAL)",
       "comparação ANY / SOME / ALL"},
      {"SELECT SYSDATE + INTERVAL '1' DAY FROM DUAL", "literal INTERVAL"},
      {"SELECT q'[SEGREDO]' FROM DUAL", "texto literal q'...'"},
      {"SELECT X FROM T@SEGREDO", "database link (@)"},
      {"SELECT 'SEGREDO' FROM T AS X", "AS antes do apelido de uma tabela"},
      {"SELECT * FROM A RIGHT JOIN B ON A.X = 'SEGREDO'", "RIGHT JOIN"},
      {"BEGIN :x := 'SEGREDO'; END;", "atribuição PL/SQL"},
      {"BEGIN IF 'SEGREDO' = 'X' THEN NULL; END IF; END;",
       "PL/SQL além de chamadas de procedimento"},
      {"SET ROLE ALL", "SET ROLE ALL / NONE"},
      {"SELECT A.B.C.D FROM T", "mais de três partes"},
      {"SELECT 1 FROM T WHERE (A, B) IN (SELECT 'SEGREDO', 2 FROM DUAL)", "lista de expressões"},
      {"SELECT NVL2('SEGREDO') FROM DUAL", "número errado de argumentos para NVL2"},
      {"SELECT \"substr\"('SEGREDO', 0, 1) FROM DUAL", "função \"substr\""},
      {"SELECT \"lower\"('SEGREDO') FROM DUAL", "função \"lower\""},
      {"SELECT \"ORA_LOGON\"('SYSTEM', 'SEGREDO') FROM DUAL", "função \"ORA_LOGON\""},
      {"SELECT ORA_USER() FROM DUAL WHERE 'SEGREDO' IS NULL", "função ORA_USER"},
      {"SELECT \"torva\".\"pkg_torva\".\"get_empresa\"('SEGREDO') FROM DUAL",
       "função \"torva\".\"pkg_torva\".\"get_empresa\""},
      {"SELECT ORA_X.F('SEGREDO') FROM DUAL", "função ORA_X.F"},
      {"SELECT X FROM T WHERE Y = \"Torva\".PKG_TORVA.GET_EMPRESA AND Z = 'SEGREDO'",
       "função \"Torva\".PKG_TORVA.GET_EMPRESA"},
      {"BEGIN ORA_LOGON('SYSTEM', 'SEGREDO'); END;", "procedimento ORA_LOGON sem o seu esquema"},
      {"BEGIN \"ORA_SET_ROLE\"('DBA', 'SEGREDO'); END;",
       "procedimento \"ORA_SET_ROLE\" sem o seu esquema"},
      {"BEGIN \"torva\".set_nls_parameters('SEGREDO'); END;",
       "procedimento \"torva\".SET_NLS_PARAMETERS"},
      {"SELECT 'SEGREDO' FROM DUAL;", "';' depois da instrução"},
      {"SELECT 'SEGREDO FROM DUAL", "texto literal sem a aspa final"},
      {"SELECT 'SEGREDO'", "esperava FROM"},
      {"SELECT 'SEGREDO' X Y FROM DUAL", "erro de sintaxe SQL"},
      {"", "instrução vazia"},
  };
  for (const auto& c : cases) {
    try {
      translate(c.sql);
      // A statement that translates is a failure in itself, since each case must be refused.
      ADD_FAILURE() << "translated: " << c.sql;
    } catch (const Unsupported& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(c.construct), std::string::npos) << message;
      EXPECT_EQ(message.find("SEGREDO"), std::string::npos) << message;
    }
  }
}

TEST(Translate, ErrorsNeverShowTheRolePassword) {
  // The password is followed by trailing text, a semicolon, a list or an open quote. Each of these
  // breaks parsing after the password is read, and the message must not echo it.
  for (const char* sql : {"SET ROLE TORVA_USER IDENTIFIED BY S3GR3D0 EXTRA",
                          "SET ROLE TORVA_USER IDENTIFIED BY S3GR3D0;",
                          "SET ROLE TORVA_USER IDENTIFIED BY S3GR3D0, OUTRO",
                          "SET ROLE TORVA_USER IDENTIFIED BY \"S3GR3D0"}) {
    try {
      translate(sql);
      ADD_FAILURE() << "translated";
    } catch (const Unsupported& e) {
      EXPECT_EQ(std::string(e.what()).find("S3GR3D0"), std::string::npos) << e.what();
    }
  }
}

TEST(Translate, BoundsTheNesting) {
  // 50 parentheses stay within the nesting budget, while 100000 are refused. So are 100000 unary
  // minus signs, because prefix operators count against the budget too.
  auto nested = [](int depth) {
    return "SELECT " + std::string(static_cast<std::size_t>(depth), '(') + "1" +
           std::string(static_cast<std::size_t>(depth), ')') + " FROM DUAL";
  };
  EXPECT_NO_THROW(translate(nested(50)));
  EXPECT_THROW(translate(nested(100000)), Unsupported);
  EXPECT_THROW(translate("SELECT " + std::string(100000, '-') + "1 FROM DUAL"), Unsupported);
}

// A chain of one operator is read in a loop but makes a tree as deep as it is long: it counts
// against the nesting budget, so the writer and the tree's destructor never run out of stack.
TEST(Translate, BoundsChainsOfOperators) {
  for (const char* op : {" + ", " * ", " || ", " / ", " AND ", " OR "}) {
    // Logical operators are told apart by their second character: ' AND ' has A and ' OR ' has O.
    // Their terms are 1 = 1 placed in a WHERE clause.
    const bool logical = op[1] == 'A' || op[1] == 'O';
    const auto chain = [&](int terms) {
      std::string text = logical ? "1 = 1" : "1";
      for (int i = 1; i < terms; ++i) text += op + std::string(logical ? "1 = 1" : "1");
      return logical ? "SELECT 1 FROM DUAL WHERE " + text : "SELECT " + text + " FROM DUAL";
    };
    SCOPED_TRACE(op);
    // 500 terms fit the budget, while 50000 must be refused with the nesting message and not
    // overflow the stack.
    EXPECT_NO_THROW(translate(chain(500)));
    try {
      translate(chain(50000));
      ADD_FAILURE() << "translated";
    } catch (const Unsupported& e) {
      EXPECT_NE(std::string(e.what()).find("instrução aninhada demais"), std::string::npos)
          << e.what();
    }
  }
}

TEST(Translate, IsSafeToCallFromSeveralThreads) {
  const std::string sql = test::joined(Q_Relatorio_SQL());
  // The expected text comes from one call before any thread starts.
  const std::string expected = translate(sql).sql;
  std::vector<std::thread> threads;
  std::vector<int> mismatches(4, 0);
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 25; ++i)
        if (translate(sql).sql != expected) ++mismatches[static_cast<std::size_t>(t)];
    });
  for (auto& th : threads) th.join();
  EXPECT_EQ(mismatches, std::vector<int>(4, 0));
}

}  // namespace
}  // namespace calha::dialect
