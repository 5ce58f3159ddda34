// Oracle SQL translated and run on a real SQLite engine: each table of cases gives the Oracle text,
// its parameters and the rows Oracle would answer. The fixture is a few small tables under
// schema-qualified names, as the plant database keeps them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "core/date_time.h"
#include "data/dialect/translator.h"
#include "tests/data/dialect/oracle_on_sqlite.h"

namespace calha::dialect::testing {
namespace {

// One row of a case table, whose label is shown by SCOPED_TRACE on failure. Expected values are
// all text, with NULL spelled "NULL", and a case expecting no rows gives an empty vector.
struct Case {
  const char* what;
  std::string sql;
  Params params;
  std::vector<Row> rows;
};

// Turns a day count into the text a REAL result prints as. It keeps up to 15 significant digits
// and appends ".0" when there is neither a point nor an exponent, so a whole count reads like the
// "8.0" or "36527.0" other cases expect.
std::string real(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  std::string s = buf;
  if (s.find_first_of(".e") == std::string::npos) s += ".0";
  return s;
}

// gtest builds a new fixture for every TEST_F, so each test starts with fresh tables and a fresh
// db whose empresa, nls_calls and roles_set begin untouched.
class OracleSqlOnSqlite : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tables are created straight in SQLite, with the dot inside the quoted name. The rows
    // hold the gaps the cases lean on: Bia has no city, Caio's city 30 is not in CIDADE and he has
    // no age, and Natal has no country. Ages are 30, 25, NULL and 30.
    db.sqlite(R"(
      CREATE TABLE "TORVA.PESSOA" (ID INTEGER, NOME TEXT, ID_CIDADE INTEGER, IDADE INTEGER);
      CREATE TABLE "TORVA.CIDADE" (ID_CIDADE INTEGER, NOME TEXT, UF TEXT, ID_PAIS INTEGER);
      CREATE TABLE "TORVA.PAIS" (ID_PAIS INTEGER, NOME TEXT);
      CREATE TABLE "TORVA.CLAUSULA_IN" (CHAVE INTEGER, NUMERO REAL, DATA REAL, CARACTER TEXT);
      INSERT INTO "TORVA.PESSOA" VALUES (1, 'Ana', 10, 30), (2, 'Bia', NULL, 25),
                                        (3, 'Caio', 30, NULL), (4, 'Davi', 20, 30);
      INSERT INTO "TORVA.CIDADE" VALUES (10, 'Recife', 'PE', 100), (20, 'Natal', 'RN', NULL);
      INSERT INTO "TORVA.PAIS" VALUES (100, 'Brasil');
    )");
  }

  // Each case runs even after an earlier one fails. An exception from run becomes a failure under
  // that case's trace instead of ending the test, so one bad case does not hide the others.
  void expect_rows(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      try {
        EXPECT_EQ(db.run(c.sql, c.params).rows, c.rows);
      } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
      }
    }
  }

  // Runs the SQL and keeps only the result's column names, for the naming tests.
  std::vector<std::string> columns(const std::string& sql, const Params& params = {}) {
    return db.run(sql, params).columns;
  }

  OracleOnSqlite db;
};

// Oracle treats an empty text as NULL, whether it is a literal, a bound value or a result that
// comes out empty. SUBSTR past the end, TRIM of blanks, and REPLACE with no replacement on 'aa'
// all give NULL. '' = '' is unknown, so COUNT sees no row.
TEST_F(OracleSqlOnSqlite, EmptyTextIsNull) {
  expect_rows({
      {"literal ''", "SELECT NVL('', 'nulo') FROM DUAL", {}, {{"nulo"}}},
      {"'' IS NULL", "SELECT CASE WHEN '' IS NULL THEN 1 ELSE 0 END FROM DUAL", {}, {{"1"}}},
      {"'' = '' is unknown", "SELECT COUNT(*) FROM DUAL WHERE '' = ''", {}, {{"0"}}},
      {"bound empty text", "SELECT NVL(:x, 'vazio') FROM DUAL", {{"x", ""}}, {{"vazio"}}},
      {"substring past the end", "SELECT NVL(SUBSTR('abc', 4), 'nulo') FROM DUAL", {}, {{"nulo"}}},
      {"trim to nothing", "SELECT NVL(TRIM('   '), 'nulo') FROM DUAL", {}, {{"nulo"}}},
      {"concatenation of nothing", "SELECT NVL('' || '', 'nulo') FROM DUAL", {}, {{"nulo"}}},
      {"replace everything", "SELECT NVL(REPLACE('aa', 'a'), 'nulo') FROM DUAL", {}, {{"nulo"}}},
  });
}

// || skips NULL operands instead of making the whole result NULL, and it prints numbers as Oracle
// does: 5.0 as "5", 0.5 as ".5", -2.50 as "-2.5". The precedence cases trace as (5 - 2) || 1 =
// "31", then ('1' || 2) + 3 = 12 + 3 = 15, then 2 || (3 * 2) = "26".
TEST_F(OracleSqlOnSqlite, ConcatenationSkipsNullsAndPrintsNumbersAsOracle) {
  expect_rows({
      {"NULL operands", "SELECT 'a' || NULL || 'b' || '' FROM DUAL", {}, {{"ab"}}},
      {"null column", "SELECT 'x' || P.IDADE FROM TORVA.PESSOA P WHERE P.ID = 3", {}, {{"x"}}},
      {"integer", "SELECT 'n=' || 5 FROM DUAL", {}, {{"n=5"}}},
      {"integral real", "SELECT 'v' || 5.0 FROM DUAL", {}, {{"v5"}}},
      {"fraction", "SELECT 'v' || 0.5 || '/' || -2.50 FROM DUAL", {}, {{"v.5/-2.5"}}},
      {"bound real", "SELECT 'v' || :n FROM DUAL", {{"n", 12.0}}, {{"v12"}}},
      {"CONCAT", "SELECT CONCAT('a', 1) FROM DUAL", {}, {{"a1"}}},
      // || has the precedence of binary + and -, left to right; * and / bind tighter.
      {"(5 - 2) || 1", "SELECT 5 - 2 || 1 FROM DUAL", {}, {{"31"}}},
      {"('1' || 2) + 3", "SELECT '1' || 2 + 3 FROM DUAL", {}, {{"15"}}},
      {"2 || (3 * 2)", "SELECT 2 || 3 * 2 FROM DUAL", {}, {{"26"}}},
  });
}

// 7 / 2 gives 3.5 while 6 / 2 stays "3". MOD takes the dividend's sign (MOD(-7, 3) = -1) and
// returns the dividend when dividing by 0. ROUND(2.675, 2) gives 2.68 even though the nearest
// double lies just below 2.675. Place counts such as 1e19 leave values unchanged instead of
// overflowing, and rounding the largest 64-bit integer to tens gives a real.
TEST_F(OracleSqlOnSqlite, ArithmeticComparisonsAndLogic) {
  expect_rows({
      {"exact division", "SELECT 7 / 2, 6 / 2 FROM DUAL", {}, {{"3.5", "3"}}},
      {"unary minus binds tighter", "SELECT -2 * 3 + 10 FROM DUAL", {}, {{"4"}}},
      {"MOD", "SELECT MOD(7, 3), MOD(-7, 3), MOD(7, 0) FROM DUAL", {}, {{"1", "-1", "7"}}},
      {"ROUND / TRUNC",
       "SELECT ROUND(2.675, 2), TRUNC(-2.5), ROUND(15, -1) FROM DUAL",
       {},
       {{"2.68", "-2.0", "20"}}},
      {"ROUND / TRUNC to places past any digit",
       "SELECT ROUND(1.5, 1e19), TRUNC(1e-300, -1e19), ROUND(15, 1e19), "
       "ROUND(9223372036854775807, -1) FROM DUAL",
       {},
       {{"1.5", "0.0", "15", "9.22337203685478e+18"}}},
      {"!= <> ^=", "SELECT COUNT(*) FROM DUAL WHERE 1 != 2 AND 1 <> 2 AND 1 ^= 2", {}, {{"1"}}},
      {"BETWEEN",
       "SELECT P.NOME FROM TORVA.PESSOA P WHERE P.IDADE BETWEEN 26 AND 30 ORDER BY 1",
       {},
       {{"Ana"}, {"Davi"}}},
      {"NOT BETWEEN",
       "SELECT P.NOME FROM TORVA.PESSOA P WHERE P.IDADE NOT BETWEEN 26 AND 30",
       {},
       {{"Bia"}}},
      {"AND binds tighter than OR",
       "SELECT CASE WHEN 1 = 1 OR 1 = 1 AND 1 = 2 THEN 1 ELSE 0 END FROM DUAL",
       {},
       {{"1"}}},
      {"NOT binds tighter than AND",
       "SELECT CASE WHEN NOT 1 = 2 AND 1 = 2 THEN 1 ELSE 0 END FROM DUAL",
       {},
       {{"0"}}},
      {"NOT (x IS NULL)",
       "SELECT P.NOME FROM TORVA.PESSOA P WHERE NOT (P.ID_CIDADE IS NULL) AND P.IDADE IS NOT NULL "
       "ORDER BY P.NOME",
       {},
       {{"Ana"}, {"Davi"}}},
      {"IS NULL", "SELECT P.NOME FROM TORVA.PESSOA P WHERE P.IDADE IS NULL", {}, {{"Caio"}}},
  });
}

// Only the parentheses SQLite needs are written, so what Oracle runs runs here too: SQLite's
// parser takes about 90 levels of parentheses and a function at most 127 arguments.
TEST_F(OracleSqlOnSqlite, LongChainsOfOperatorsRun) {
  // Joins terms copies of term with op between them, so chain("1", " + ", 3) is "1 + 1 + 1".
  const auto chain = [](const std::string& term, const std::string& op, int terms) {
    std::string text = term;
    for (int i = 1; i < terms; ++i) text += op + term;
    return text;
  };
  // The expected values trace as follows. 201 copies of 'ab' have 402 characters, and
  // 1099511627776 is 2^40, so forty halvings leave 1. 1 divided by 1 149 times and then by 4 is
  // 0.25. The 150-argument COALESCE and GREATEST exceed SQLite's 127-argument limit noted above.
  // Division stays whole only while it is exact: 8 / 2 / 2 is 2, but 7 / 2 / 2 is 1.75, and 1 / (1
  // / 4) is 4.0 because 1 / 4 is already 0.25.
  expect_rows({
      {"a sum of 100 terms", "SELECT " + chain("1", " + ", 100) + " FROM DUAL", {}, {{"100"}}},
      {"90 conditions ANDed",
       "SELECT COUNT(*) FROM DUAL WHERE " + chain("1 = 1", " AND ", 90),
       {},
       {{"1"}}},
      {"200 concatenations",
       "SELECT LENGTH(" + chain("'ab'", " || ", 201) + ") FROM DUAL",
       {},
       {{"402"}}},
      {"COALESCE of 150",
       "SELECT COALESCE(" + chain("NULL", ", ", 149) + ", 7) FROM DUAL",
       {},
       {{"7"}}},
      {"GREATEST of 150",
       "SELECT GREATEST(" + chain("1", ", ", 149) + ", 2) FROM DUAL",
       {},
       {{"2"}}},
      {"40 divisions",
       "SELECT 1099511627776 / " + chain("2", " / ", 40) + " FROM DUAL",
       {},
       {{"1"}}},
      {"150 divisions", "SELECT 1 / " + chain("1", " / ", 149) + " / 4 FROM DUAL", {}, {{"0.25"}}},
      {"divisions stay whole while they can",
       "SELECT 8 / 2 / 2, 7 / 2 / 2, 1 / (1 / 4) FROM DUAL",
       {},
       {{"2", "1.75", "4.0"}}},
  });
}

// 10 - (4 - 1) = 7 keeps its parentheses, while 10 - 4 - 1 = 5 needs none. GREATEST(1 + 2) * 3
// must read as (1 + 2) * 3 = 9, not 1 + 2 * 3 = 7. In the (+) join, every person survives and only
// Ana (ID 1, age 30) and Bia (ID 2, age 25) pass the grouped OR and the age test, giving 2.
TEST_F(OracleSqlOnSqlite, ParenthesesKeepOraclesGrouping) {
  expect_rows({
      {"right operands",
       "SELECT 10 - (4 - 1), 2 * (3 * 4), 10 - 4 - 1 FROM DUAL",
       {},
       {{"7", "24", "5"}}},
      {"sums under products and signs",
       "SELECT 2 * (3 + 4), -(2 + 3), - -2 FROM DUAL",
       {},
       {{"14", "-5", "2"}}},
      {"a single GREATEST keeps its operand whole",
       "SELECT GREATEST(1 + 2) * 3 FROM DUAL",
       {},
       {{"9"}}},
      {"NOT over AND", "SELECT COUNT(*) FROM DUAL WHERE NOT (1 = 1 AND 1 = 2)", {}, {{"1"}}},
      {"OR under AND", "SELECT COUNT(*) FROM DUAL WHERE (1 = 2 OR 1 = 1) AND 1 = 2", {}, {{"0"}}},
      {"OR under a (+) join's other conditions",
       "SELECT COUNT(*) FROM TORVA.PESSOA P, TORVA.CIDADE C "
       "WHERE P.ID_CIDADE = C.ID_CIDADE(+) AND (P.ID = 1 OR P.ID = 2) AND P.IDADE > 0",
       {},
       {{"2"}}},
      {"DECODE of a sum", "SELECT DECODE(1 + 1, 2, 'dois') FROM DUAL", {}, {{"dois"}}},
      {"a negative date in a difference",
       "SELECT DATE '2000-01-01' - DATE '1899-12-29' FROM DUAL",
       {},
       {{"36527.0"}}},
  });
}

// DECODE treats NULL as matching NULL, unlike the simple CASE below. With no match and no default
// it gives NULL. The binding "S" serves both :s, and a bound 0.0 matches the integer 0. GREATEST
// gives NULL as soon as any argument is NULL.
TEST_F(OracleSqlOnSqlite, DecodeNvlAndCase) {
  expect_rows({
      {"NULL matches NULL", "SELECT DECODE(NULL, NULL, 'nulo', 'outro') FROM DUAL", {}, {{"nulo"}}},
      {"third pair", "SELECT DECODE(3, 1, 'um', 2, 'dois', 3, 'tres') FROM DUAL", {}, {{"tres"}}},
      {"no match, no default", "SELECT DECODE(4, 1, 'um', 2, 'dois') FROM DUAL", {}, {{"NULL"}}},
      {"default", "SELECT DECODE(4, 1, 'um', 'outro') FROM DUAL", {}, {{"outro"}}},
      {"column against NULL",
       "SELECT DECODE(P.IDADE, NULL, 'sem idade', 'com idade') FROM TORVA.PESSOA P ORDER BY P.ID",
       {},
       {{"com idade"}, {"com idade"}, {"sem idade"}, {"com idade"}}},
      {"nested, parameter twice",
       "SELECT DECODE(:s, 0, 'Conforme', DECODE(:s, 1, 'Não Conforme', 'Todas')) FROM DUAL",
       {{"S", 1LL}},
       {{"Não Conforme"}}},
      {"bound real matches integer",
       "SELECT DECODE(:s, 0, 'zero', 'outro') FROM DUAL",
       {{"s", 0.0}},
       {{"zero"}}},
      {"NVL", "SELECT NVL(NULL, 3), NVL(2, 3) FROM DUAL", {}, {{"3", "2"}}},
      {"NVL2", "SELECT NVL2(NULL, 'a', 'b'), NVL2(1, 'a', 'b') FROM DUAL", {}, {{"b", "a"}}},
      {"searched CASE",
       "SELECT CASE WHEN 1 = 2 THEN 'a' WHEN 2 = 2 THEN 'b' ELSE 'c' END FROM DUAL",
       {},
       {{"b"}}},
      {"simple CASE, NULL does not match",
       "SELECT CASE NULL WHEN NULL THEN 'igual' ELSE 'diferente' END FROM DUAL",
       {},
       {{"diferente"}}},
      {"GREATEST / LEAST",
       "SELECT GREATEST(1, 5, 3), LEAST(4, 2), GREATEST(1, NULL) FROM DUAL",
       {},
       {{"5", "2", "NULL"}}},
  });
}

// SUBSTR treats start 0 as 1. A negative start counts from the end, so -3 of 'abcdef' begins at
// 'd'. Lengths count characters, not bytes, and a number is read as its text ("12345" gives "23").
// LTRIM of '0000' leaves nothing, which is NULL. In the NOT LIKE case Ana and Bia end in 'a', and
// the ESCAPE test is true for every row. '%I%' after UPPER matches Bia, Caio and Davi.
TEST_F(OracleSqlOnSqlite, CharacterFunctions) {
  expect_rows({
      {"SUBSTR from 0",
       "SELECT SUBSTR('abcdef', 0, 3), SUBSTR('abcdef', 1, 3) FROM DUAL",
       {},
       {{"abc", "abc"}}},
      {"SUBSTR to the end", "SELECT SUBSTR('abcdef', 2) FROM DUAL", {}, {{"bcdef"}}},
      {"SUBSTR negative",
       "SELECT SUBSTR('abcdef', -3), SUBSTR('abcdef', -3, 2) FROM DUAL",
       {},
       {{"def", "de"}}},
      {"SUBSTR zero length", "SELECT SUBSTR('abcdef', 2, 0) FROM DUAL", {}, {{"NULL"}}},
      {"SUBSTR characters", "SELECT SUBSTR('ação', 2, 2) FROM DUAL", {}, {{"çã"}}},
      {"SUBSTR of a number", "SELECT SUBSTR(12345, 2, 2) FROM DUAL", {}, {{"23"}}},
      {"LTRIM(x, 0)",
       "SELECT LTRIM('000120', 0), LTRIM('0000', 0) FROM DUAL",
       {},
       {{"120", "NULL"}}},
      {"LTRIM / RTRIM blanks and sets",
       "SELECT LTRIM('  x  ') || '|', RTRIM('xyxzyy', 'y') FROM DUAL",
       {},
       {{"x  |", "xyxz"}}},
      {"TRIM", "SELECT '[' || TRIM('  a b  ') || ']' FROM DUAL", {}, {{"[a b]"}}},
      {"TRIM LEADING / TRAILING / BOTH",
       "SELECT TRIM(LEADING '0' FROM '0012'), TRIM(TRAILING 'x' FROM 'axx'), "
       "TRIM('x' FROM 'xax'), TRIM(BOTH FROM ' b ') FROM DUAL",
       {},
       {{"12", "a", "a", "b"}}},
      {"UPPER / LOWER with accents",
       "SELECT UPPER('ação é'), LOWER('ÇÃO') FROM DUAL",
       {},
       {{"AÇÃO É", "ção"}}},
      {"LIKE is case-sensitive",
       "SELECT CASE WHEN 'Abc' LIKE 'a%' THEN 1 ELSE 0 END, "
       "CASE WHEN 'abc' LIKE 'a_c' THEN 1 ELSE 0 END FROM DUAL",
       {},
       {{"0", "1"}}},
      {"NOT LIKE and ESCAPE",
       "SELECT P.NOME FROM TORVA.PESSOA P WHERE P.NOME NOT LIKE '%a' AND "
       "'50%' LIKE '50\\%' ESCAPE '\\'",
       {},
       {{"Caio"}, {"Davi"}}},
      {"LIKE on UPPER with a bound pattern",
       "SELECT P.NOME FROM TORVA.PESSOA P WHERE UPPER(P.NOME) LIKE UPPER(:valor) ORDER BY P.ID",
       {{"valor", "%i%"}},
       {{"Bia"}, {"Caio"}, {"Davi"}}},
      {"LENGTH / INSTR",
       "SELECT LENGTH('ação'), INSTR('abcabc', 'c', 1, 2), INSTR('abc', 'z') "
       "FROM DUAL",
       {},
       {{"4", "6", "0"}}},
      {"a quoted name is still Oracle's function",
       "SELECT \"SUBSTR\"('abc', 0, 1), \"LOWER\"('ÁB') FROM DUAL",
       {},
       {{"a", "áb"}}},
      {"LPAD / RPAD",
       "SELECT LPAD('7', 3, '0'), RPAD('ab', 4, '.'), LPAD('abcd', 2) FROM DUAL",
       {},
       {{"007", "ab..", "ab"}}},
  });
}

TEST_F(OracleSqlOnSqlite, NumbersDatesUserAndSysdate) {
  // Both day counts come from DateTime and are compared through real(). now is taken before the
  // cases run, so SYSDATE falls after it.
  const double dec14 = DateTime::from_date(2026, 12, 14).days();
  const double now = DateTime::now().days();
  // TO_CHAR(n, 999) is four characters wide, one more than the three digits for the sign. 1000
  // does not fit and prints "####", and FM drops that padding. 14/12 at 12:00 minus 01/12 is 13.5
  // days. In the SYSDATE case, MOD(ROUND(fraction * 86400000), 1000) is the milliseconds of the
  // time of day, 0 when SYSDATE has whole seconds. The :a and :b window runs from 2 seconds before
  // now to 60 seconds after.
  expect_rows({
      {"TO_CHAR(n)",
       "SELECT TO_CHAR(5), TO_CHAR(5.0), TO_CHAR(0.5) FROM DUAL",
       {},
       {{"5", "5", ".5"}}},
      {"TO_CHAR(n, 999) fixed width with a sign position",
       "SELECT TO_CHAR(5, 999), TO_CHAR(12, '999'), TO_CHAR(1000, '999'), TO_CHAR(-5, '999') "
       "FROM DUAL",
       {},
       {{"   5", "  12", "####", "  -5"}}},
      {"TO_CHAR(n, 999) in a concatenation",
       "SELECT TO_CHAR(5, 999) || ' - ' || 'Motivo' FROM DUAL",
       {},
       {{"   5 - Motivo"}}},
      {"TO_CHAR with decimals",
       "SELECT TO_CHAR(1234.5, 'FM9,990.00') FROM DUAL",
       {},
       {{"1,234.50"}}},
      {"TO_NUMBER",
       "SELECT TO_NUMBER('42') + 1, TO_NUMBER(' 2.5 ') FROM DUAL",
       {},
       {{"43", "2.5"}}},
      {"DATE literal is a day count", "SELECT DATE '2026-12-14' FROM DUAL", {}, {{real(dec14)}}},
      {"TO_DATE", "SELECT TO_DATE('14/12/2026', 'DD/MM/YYYY') FROM DUAL", {}, {{real(dec14)}}},
      {"date arithmetic",
       "SELECT TO_DATE('14/12/2026 12:00', 'DD/MM/YYYY HH24:MI') - DATE '2026-12-01' FROM DUAL",
       {},
       {{"13.5"}}},
      {"TO_CHAR of a date",
       "SELECT TO_CHAR(DATE '2026-12-14' + 0.5, 'DD/MM/YYYY HH24:MI:SS') FROM DUAL",
       {},
       {{"14/12/2026 12:00:00"}}},
      {"bound date",
       "SELECT COUNT(*) FROM DUAL WHERE :d = DATE '2026-12-14'",
       {{"d", dec14}},
       {{"1"}}},
      {"USER", "SELECT USER, TRIM(USER) FROM DUAL", {}, {{"TESTER", "TESTER"}}},
      {"SYSDATE is now, in whole seconds",
       "SELECT CASE WHEN SYSDATE BETWEEN :a AND :b THEN 1 ELSE 0 END, "
       "MOD(ROUND((SYSDATE - TRUNC(SYSDATE)) * 86400000), 1000) "
       "FROM DUAL",
       {{"a", now - 2.0 / 86400}, {"b", now + 60.0 / 86400}},
       {{"1", "0.0"}}},
      {"TRUNC(SYSDATE) is today",
       "SELECT TRUNC(SYSDATE) FROM DUAL",
       {},
       {{real(DateTime::today().days())}}},
  });
}

// A date where Oracle wants text turns into text in the session's date format, as Oracle converts
// it, where the translation sees a date by its form; SQLite alone would write the day count.
TEST_F(OracleSqlOnSqlite, DatesBecomeTextInTheSessionsDateFormat) {
  // Every expected text has the shape DD/MM/YYYY HH24:MI:SS, midnight included. The trip back
  // through TO_DATE reads that same format, so the difference to 04/01 is 1.0 day. TRUNC of a
  // timestamp in a derived table still counts as a date for T.D, while plain numbers keep Oracle's
  // number text.
  expect_rows({
      {"TO_CHAR of a DATE literal",
       "SELECT TO_CHAR(DATE '2024-01-05') FROM DUAL",
       {},
       {{"05/01/2024 00:00:00"}}},
      {"concatenated",
       "SELECT 'x' || DATE '2024-01-05' || 'y' FROM DUAL",
       {},
       {{"x05/01/2024 00:00:00y"}}},
      {"CONCAT",
       "SELECT CONCAT('Abate: ', TO_DATE('05/01/2024 10:30', 'DD/MM/YYYY HH24:MI')) "
       "FROM DUAL",
       {},
       {{"Abate: 05/01/2024 10:30:00"}}},
      {"a derived table's date",
       "SELECT 'em ' || T.D FROM (SELECT TRUNC(TIMESTAMP '2024-01-05 10:00:00') D FROM DUAL) T",
       {},
       {{"em 05/01/2024 00:00:00"}}},
      {"in a condition",
       "SELECT COUNT(*) FROM DUAL WHERE 'x' || NVL(NULL, DATE '2024-01-05') = "
       "'x05/01/2024 00:00:00'",
       {},
       {{"1"}}},
      {"back through TO_DATE",
       "SELECT TO_DATE(TO_CHAR(DATE '2024-01-05')) - DATE '2024-01-04' "
       "FROM DUAL",
       {},
       {{"1.0"}}},
      {"numbers stay numbers", "SELECT TO_CHAR(5), 'n' || 2.5 FROM DUAL", {}, {{"5", "n2.5"}}},
  });
}

TEST_F(OracleSqlOnSqlite, PackageAndSchemaFunctions) {
  // GET_EMPRESA returns this value. It comes back as a real, as the "8.0" and "7.0" show, and with
  // it set to 7, PERMISSAO_EMPRESA gives 1 for 7 and 0 for 99. Names match in any case and with
  // blanks inside the parentheses.
  db.empresa = 7;
  expect_rows({
      {"three parts without parentheses inside DECODE",
       "SELECT DECODE(7, TORVA.PKG_TORVA.Get_Empresa, 1, 2) FROM DUAL",
       {},
       {{"1"}}},
      {"three parts with parentheses",
       "SELECT TORVA.PKG_TORVA.GET_EMPRESA() + 1 FROM DUAL",
       {},
       {{"8.0"}}},
      {"two parts with parentheses",
       "SELECT TORVA.PERMISSAO_EMPRESA(7), torva.permissao_empresa( 99 ) FROM DUAL",
       {},
       {{"1", "0"}}},
      {"quoted parts", "SELECT \"TORVA\".\"PKG_TORVA\".\"GET_EMPRESA\" FROM DUAL", {}, {{"7.0"}}},
      {"schema.table.column of an unaliased table",
       "SELECT TORVA.PAIS.NOME, PAIS.ID_PAIS FROM TORVA.PAIS",
       {},
       {{"Brasil", "100"}}},
  });
}

TEST_F(OracleSqlOnSqlite, OuterJoinsKeepTheRowsOfTheRequiredTable) {
  // (+) marks the optional table on either side of the =. Bia (no city) and Caio (city 30 missing)
  // keep their rows with NULL. C.UF(+) = 'RN' belongs to the join, so all four stay and only Davi
  // keeps a city. The same test without (+) runs after the join and leaves Bia and Caio. In the
  // derived table, Bia's NULL city does not join the NULL group, because NULL = NULL is unknown.
  expect_rows({
      {"missing and unmatched city",
       "SELECT P.NOME, C.NOME FROM TORVA.PESSOA P, TORVA.CIDADE C "
       "WHERE P.ID_CIDADE = C.ID_CIDADE(+) ORDER BY P.ID",
       {},
       {{"Ana", "Recife"}, {"Bia", "NULL"}, {"Caio", "NULL"}, {"Davi", "Natal"}}},
      {"optional table written first",
       "SELECT P.NOME, C.UF FROM TORVA.CIDADE C, TORVA.PESSOA P "
       "WHERE C.ID_CIDADE(+) = P.ID_CIDADE ORDER BY P.ID",
       {},
       {{"Ana", "PE"}, {"Bia", "NULL"}, {"Caio", "NULL"}, {"Davi", "RN"}}},
      {"(+) filter goes into ON",
       "SELECT P.NOME, C.NOME FROM TORVA.PESSOA P, TORVA.CIDADE C "
       "WHERE P.ID_CIDADE = C.ID_CIDADE(+) AND C.UF(+) = 'RN' ORDER BY P.ID",
       {},
       {{"Ana", "NULL"}, {"Bia", "NULL"}, {"Caio", "NULL"}, {"Davi", "Natal"}}},
      {"condition without (+) stays in WHERE",
       "SELECT P.NOME FROM TORVA.PESSOA P, TORVA.CIDADE C "
       "WHERE P.ID_CIDADE = C.ID_CIDADE(+) AND C.ID_CIDADE IS NULL ORDER BY P.ID",
       {},
       {{"Bia"}, {"Caio"}}},
      {"chain of optional tables",
       "SELECT P.NOME, C.NOME, PA.NOME FROM TORVA.PAIS PA, TORVA.PESSOA P, TORVA.CIDADE C "
       "WHERE P.ID_CIDADE = C.ID_CIDADE(+) AND C.ID_PAIS = PA.ID_PAIS(+) ORDER BY P.ID",
       {},
       {{"Ana", "Recife", "Brasil"},
        {"Bia", "NULL", "NULL"},
        {"Caio", "NULL", "NULL"},
        {"Davi", "Natal", "NULL"}}},
      {"optional derived table",
       "SELECT P.NOME, X.N FROM TORVA.PESSOA P, "
       "(SELECT ID_CIDADE, COUNT(*) N FROM TORVA.PESSOA GROUP BY ID_CIDADE) X "
       "WHERE X.ID_CIDADE(+) = P.ID_CIDADE AND P.ID < 3 ORDER BY P.ID",
       {},
       {{"Ana", "1"}, {"Bia", "NULL"}}},
  });
}

TEST_F(OracleSqlOnSqlite, QueryShapes) {
  // DUAL has one row whose DUMMY is 'X'. UNION drops the duplicate 1 and MINUS takes away 2.
  // ID_PAIS - 99 is 1, so NOT IN leaves out Ana. With NULL in the list every row's test is
  // unknown, so the count is 0. GROUP BY 1 groups by the constant, not by position, giving one
  // group of 4. The ANSI inner join to PAIS keeps only Ana: Bia and Caio have no city, and Natal
  // has no country.
  expect_rows({
      {"FROM DUAL", "SELECT 1 FROM DUAL", {}, {{"1"}}},
      {"DUAL's own row", "SELECT * FROM DUAL", {}, {{"X"}}},
      {"DUAL joined",
       "SELECT D.DUMMY, P.NOME FROM TORVA.PESSOA P, DUAL D WHERE P.ID = 1",
       {},
       {{"X", "Ana"}}},
      {"derived table without alias",
       "SELECT * FROM (SELECT P.NOME FROM TORVA.PESSOA P WHERE P.ID = 1)",
       {},
       {{"Ana"}}},
      {"UNION ALL with ORDER BY position",
       "SELECT t.* FROM (SELECT P.ID X, P.NOME FROM TORVA.PESSOA P WHERE P.ID < 3 UNION ALL "
       "SELECT 0 X, '< Todos >' FROM DUAL) t ORDER BY 1",
       {},
       {{"0", "< Todos >"}, {"1", "Ana"}, {"2", "Bia"}}},
      {"UNION and MINUS",
       "SELECT 1 FROM DUAL UNION SELECT 1 FROM DUAL UNION SELECT 2 FROM DUAL MINUS "
       "SELECT 2 FROM DUAL",
       {},
       {{"1"}}},
      {"ORDER BY on a compound query",
       "SELECT 2 N FROM DUAL UNION ALL SELECT NULL FROM DUAL UNION ALL SELECT 1 FROM DUAL "
       "ORDER BY N",
       {},
       {{"1"}, {"2"}, {"NULL"}}},
      {"SELECT DISTINCT",
       "SELECT DISTINCT P.IDADE FROM TORVA.PESSOA P WHERE P.IDADE = 30",
       {},
       {{"30"}}},
      {"IN (subquery)",
       "SELECT P.NOME FROM TORVA.PESSOA P WHERE P.ID_CIDADE IN (SELECT ID_CIDADE FROM "
       "TORVA.CIDADE) ORDER BY P.ID",
       {},
       {{"Ana"}, {"Davi"}}},
      {"NOT IN (subquery)",
       "SELECT P.NOME FROM TORVA.PESSOA P WHERE P.ID NOT IN (SELECT ID_PAIS - 99 FROM TORVA.PAIS)"
       " ORDER BY 1",
       {},
       {{"Bia"}, {"Caio"}, {"Davi"}}},
      {"NOT IN a list holding NULL is never true",
       "SELECT COUNT(*) FROM TORVA.PESSOA P WHERE P.ID NOT IN (1, NULL)",
       {},
       {{"0"}}},
      {"EXISTS",
       "SELECT COUNT(*) FROM TORVA.PESSOA P WHERE EXISTS (SELECT 1 FROM TORVA.CIDADE C "
       "WHERE C.ID_CIDADE = P.ID_CIDADE)",
       {},
       {{"2"}}},
      {"GROUP BY and HAVING",
       "SELECT P.IDADE, COUNT(1) FROM TORVA.PESSOA P GROUP BY P.IDADE HAVING COUNT(*) > 1",
       {},
       {{"30", "2"}}},
      {"GROUP BY a number groups by a constant",
       "SELECT COUNT(*) FROM TORVA.PESSOA GROUP BY 1",
       {},
       {{"4"}}},
      {"NULLs sort last ascending",
       "SELECT P.IDADE FROM TORVA.PESSOA P ORDER BY P.IDADE, P.ID",
       {},
       {{"25"}, {"30"}, {"30"}, {"NULL"}}},
      {"NULLs sort first descending",
       "SELECT P.IDADE FROM TORVA.PESSOA P ORDER BY 1 DESC",
       {},
       {{"NULL"}, {"30"}, {"30"}, {"25"}}},
      {"ORDER BY a quoted name",
       "SELECT * FROM (SELECT P.NOME \"Nome\" FROM TORVA.PESSOA P) ORDER BY \"Nome\" DESC",
       {},
       {{"Davi"}, {"Caio"}, {"Bia"}, {"Ana"}}},
      {"WITH",
       "WITH X AS (SELECT P.ID FROM TORVA.PESSOA P WHERE P.ID > 2) SELECT COUNT(*) FROM X",
       {},
       {{"2"}}},
      {"ANSI joins",
       "SELECT P.NOME, C.NOME FROM TORVA.PESSOA P LEFT JOIN TORVA.CIDADE C ON "
       "C.ID_CIDADE = P.ID_CIDADE JOIN TORVA.PAIS PA ON PA.ID_PAIS = C.ID_PAIS",
       {},
       {{"Ana", "Recife"}}},
  });
}

TEST_F(OracleSqlOnSqlite, AnalyticFunctions) {
  // Partitions by age and by whether a city exists: Ana and Davi share (30, 1), while Bia and Caio
  // stand alone. COUNT(P.IDADE) OVER () is 3 because Caio's NULL age is not counted. With IDADE
  // DESC, Caio's NULL comes first, then Ana before Davi by ID.
  expect_rows({
      {"COUNT OVER (PARTITION BY a, b)",
       "SELECT P.NOME, COUNT(P.ID) OVER (PARTITION BY P.IDADE, DECODE(P.ID_CIDADE, NULL, 0, 1)) "
       "FROM TORVA.PESSOA P ORDER BY P.ID",
       {},
       {{"Ana", "2"}, {"Bia", "1"}, {"Caio", "1"}, {"Davi", "2"}}},
      {"MAX OVER (PARTITION BY(x)) and OVER ()",
       "SELECT P.ID, MAX(P.ID)OVER (PARTITION BY(P.IDADE)), COUNT(P.IDADE) OVER () "
       "FROM TORVA.PESSOA P ORDER BY P.ID",
       {},
       {{"1", "4", "3"}, {"2", "2", "3"}, {"3", "3", "3"}, {"4", "4", "3"}}},
      {"ROW_NUMBER with ORDER BY",
       "SELECT P.NOME, ROW_NUMBER() OVER (ORDER BY P.IDADE DESC, P.ID) FROM TORVA.PESSOA P ORDER "
       "BY 2",
       {},
       {{"Caio", "1"}, {"Ana", "2"}, {"Davi", "3"}, {"Bia", "4"}}},
  });
}

// A text that fits the characters asked for from its start comes back whole, unconverted; one
// whose bytes pass the count is cut by characters.
TEST_F(OracleSqlOnSqlite, SubstrOfATextFromItsStart) {
  // 'ação' has 4 characters in more bytes, so SUBSTR(x, 0, 4) returns it whole and (1, 3) cuts
  // after 'ã'. The empty bound text is NULL, and the number 30 reads as "30".
  expect_rows({
      {"fits, from 0 or 1, with or without a count",
       "SELECT SUBSTR('abc', 0, 3), SUBSTR('abc', 1, 200), SUBSTR('abc', 0) FROM DUAL",
       {},
       {{"abc", "abc", "abc"}}},
      {"more bytes than characters asked for",
       "SELECT SUBSTR('ação', 0, 4), SUBSTR('ação', 1, 3), SUBSTR('abcd', 0, 3) FROM DUAL",
       {},
       {{"ação", "açã", "abc"}}},
      {"a column, an empty bound text, a number",
       "SELECT SUBSTR(P.NOME, 0, 40), SUBSTR(:vazio, 0, 40), SUBSTR(P.IDADE, 1, 5) "
       "FROM TORVA.PESSOA P WHERE P.ID = 1",
       {{"vazio", std::string()}},
       {{"Ana", "NULL", "30"}}},
  });
}

// Aggregates whose window is only a PARTITION BY, over a derived table, are computed from the
// derived table read once: each partition (a NULL key one of its own) must still see its own rows.
TEST_F(OracleSqlOnSqlite, AnalyticAggregatesOverADerivedTable) {
  // The sum is 30 + 25 + 30 = 85, and Caio's NULL age forms its own partition of 1. In the DECODE
  // case, age 30 makes GRUPO 'A'. Ana in (A, PE) and Davi in (A, RN) count 1 each. Bia and Caio
  // share (B, NULL) with 2, and since B is not :g they get 10 * 2 = 20. An empty derived table
  // must give no rows, not one row of counts.
  expect_rows({
      {"partitions with a NULL key, the same partition twice, OVER ()",
       "SELECT T.ID, COUNT(T.ID) OVER (PARTITION BY T.IDADE) N, MAX(T.ID) OVER (PARTITION BY "
       "T.IDADE) M, SUM(T.IDADE) OVER () S, COUNT(*) OVER () C "
       "FROM (SELECT P.ID, P.IDADE FROM TORVA.PESSOA P) T ORDER BY T.ID",
       {},
       {{"1", "2", "4", "85", "4"},
        {"2", "1", "2", "85", "4"},
        {"3", "1", "3", "85", "4"},
        {"4", "2", "4", "85", "4"}}},
      {"two keys, windows inside DECODE, parameters inside and outside, (+) in the derived table",
       "SELECT X.NOME, DECODE(X.GRUPO, :g, COUNT(X.ID) OVER (PARTITION BY X.GRUPO, X.UF), "
       "10 * COUNT(X.ID) OVER (PARTITION BY X.GRUPO, X.UF)) N FROM (SELECT P.ID, P.NOME, "
       "DECODE(P.IDADE, :idade, 'A', 'B') GRUPO, C.UF FROM TORVA.PESSOA P, TORVA.CIDADE C "
       "WHERE C.ID_CIDADE(+) = P.ID_CIDADE) X ORDER BY X.NOME",
       {{"idade", 30LL}, {"g", std::string("A")}},
       {{"Ana", "1"}, {"Bia", "20"}, {"Caio", "20"}, {"Davi", "1"}}},
      {"windows over windows, DISTINCT",
       "SELECT DISTINCT T.IDADE, MAX(T.N) OVER () TOPO FROM (SELECT V.IDADE, COUNT(V.ID) OVER "
       "(PARTITION BY V.IDADE) N FROM (SELECT P.ID, P.IDADE FROM TORVA.PESSOA P) V) T ORDER BY 1",
       {},
       {{"25", "2"}, {"30", "2"}, {"NULL", "2"}}},
      {"a ranking function keeps its window",
       "SELECT T.NOME, ROW_NUMBER() OVER (PARTITION BY T.IDADE ORDER BY T.ID), COUNT(*) OVER () "
       "FROM (SELECT P.* FROM TORVA.PESSOA P) T ORDER BY T.ID",
       {},
       {{"Ana", "1", "4"}, {"Bia", "1", "4"}, {"Caio", "1", "4"}, {"Davi", "2", "4"}}},
      {"a derived table without alias, its columns unqualified",
       "SELECT ID, COUNT(*) OVER (PARTITION BY IDADE) FROM (SELECT P.ID, P.IDADE FROM "
       "TORVA.PESSOA P) ORDER BY ID",
       {},
       {{"1", "2"}, {"2", "1"}, {"3", "1"}, {"4", "2"}}},
      {"an empty derived table",
       "SELECT T.ID, COUNT(*) OVER () FROM (SELECT P.ID FROM TORVA.PESSOA P WHERE P.ID > 9) T",
       {},
       {}},
  });
  // Windows over a derived table must name their result columns exactly as the same SELECT over
  // the base table does.
  EXPECT_EQ(columns("SELECT T.ID, COUNT(T.ID) OVER (PARTITION BY T.IDADE) FROM (SELECT P.ID, "
                    "P.IDADE FROM TORVA.PESSOA P) T"),
            columns("SELECT T.ID, COUNT(T.ID) OVER (PARTITION BY T.IDADE) FROM TORVA.PESSOA T"));
}

// Windowed SELECTs stacked on one another (totals of the level below's totals, as the report's)
// are written as one SELECT over the innermost rows: every level's windows must still see the
// rows and the values Oracle gives them.
TEST_F(OracleSqlOnSqlite, AnalyticTotalsOfTotalsInOnePass) {
  // Each person with their city's UF, kept even without a city, so Bia and Caio carry a NULL UF.
  const std::string people =
      "(SELECT P.ID, P.NOME, P.IDADE, C.UF FROM TORVA.PESSOA P, TORVA.CIDADE C "
      "WHERE C.ID_CIDADE(+) = P.ID_CIDADE) V";
  // Adds N, the count of people sharing each age: 2, 1, 1, 2 for IDs 1 to 4.
  const std::string counted =
      "(SELECT V.*, COUNT(V.ID) OVER (PARTITION BY V.IDADE) N FROM " + people + ") T";
  // In the first case, S sums N by UF: PE {2}, NULL {1, 1} and RN {2} all make 2. In the second, N
  // becomes 0 where UF is NULL, so TOTAL per UF is 2, 0, 0, 2 and D = N + 2 gives 4, 2, 2, 4. The
  // running SUM(N) by ID gives 2, 3, 4, 6. ROW_NUMBER by ID DESC gives Ana 2 within age 30. In the
  // last case, GAP = 2 - N, and sorting by GAP then name descending puts Davi, Ana, Caio, Bia.
  expect_rows({
      {"nested partitions, a NULL key a partition of its own at both levels, the same partition "
       "at both levels, over everything",
       "SELECT T.ID, T.N, SUM(T.N) OVER (PARTITION BY T.UF) S, MAX(T.N) OVER (PARTITION BY "
       "T.IDADE) M, COUNT(*) OVER () C FROM " +
           counted + " ORDER BY T.ID",
       {},
       {{"1", "2", "2", "2", "4"},
        {"2", "1", "2", "1", "4"},
        {"3", "1", "2", "1", "4"},
        {"4", "2", "2", "2", "4"}}},
      {"three levels, a column through two stars, DECODE over the level below's count",
       "SELECT T.ID, T.UF, T.TOTAL, T.N + MAX(T.TOTAL) OVER () D FROM (SELECT U.*, SUM(U.N) "
       "OVER (PARTITION BY U.UF) TOTAL FROM (SELECT V.*, DECODE(V.UF, NULL, 0, COUNT(V.ID) OVER "
       "(PARTITION BY V.IDADE)) N FROM " +
           people + ") U) T ORDER BY T.ID",
       {},
       {{"1", "PE", "2", "4"},
        {"2", "NULL", "0", "2"},
        {"3", "NULL", "0", "2"},
        {"4", "RN", "2", "4"}}},
      {"ORDER BY inside OVER above: that level keeps its window, the level below is grouped",
       "SELECT T.ID, T.N, SUM(T.N) OVER (ORDER BY T.ID) R FROM " + counted + " ORDER BY T.ID",
       {},
       {{"1", "2", "2"}, {"2", "1", "3"}, {"3", "1", "4"}, {"4", "2", "6"}}},
      {"ORDER BY inside OVER below: the level above is grouped over it",
       "SELECT T.ID, MAX(T.R) OVER (PARTITION BY T.IDADE) M FROM (SELECT V.*, ROW_NUMBER() OVER "
       "(PARTITION BY V.IDADE ORDER BY V.ID DESC) R FROM " +
           people + ") T ORDER BY T.ID",
       {},
       {{"1", "2"}, {"2", "1"}, {"3", "1"}, {"4", "2"}}},
      {"the level below's expression inside an expression, ORDER BY a result column and a column "
       "of the level below",
       "SELECT T.ID, MAX(T.N) OVER () - T.N GAP, T.X * 2 D FROM (SELECT V.*, V.ID + 1 X, "
       "COUNT(V.ID) OVER (PARTITION BY V.IDADE) N FROM " +
           people + ") T ORDER BY GAP, T.NOME DESC",
       {},
       {{"4", "0", "10"}, {"1", "0", "4"}, {"3", "1", "8"}, {"2", "1", "6"}}},
      {"an empty base under two levels",
       "SELECT T.ID, MAX(T.N) OVER () FROM (SELECT V.*, COUNT(*) OVER (PARTITION BY V.IDADE) N "
       "FROM (SELECT P.ID, P.IDADE FROM TORVA.PESSOA P WHERE P.ID > 9) V) T",
       {},
       {}},
  });
  // T.* spreads V's four columns and N before the outer level's own TOPO.
  EXPECT_EQ(columns("SELECT T.*, MAX(T.N) OVER () TOPO FROM " + counted),
            (std::vector<std::string>{"ID", "NOME", "IDADE", "UF", "N", "TOPO"}));
}

TEST_F(OracleSqlOnSqlite, ResultColumnsAreNamedAsOracleNamesThem) {
  // Unquoted aliases come back in upper case and quoted ones keep their case. A column with no
  // alias is named by its text, upper-cased with the blanks removed, literals included: NVL ( 'a'
  // , 'b' ) becomes NVL('A','B') and :p becomes :P.
  EXPECT_EQ(columns("select l.id_linha_producao, l.descricao descricao, l.uf \"Uf\" from ("
                    "select c.id_cidade id_linha_producao, c.nome descricao, c.uf from "
                    "torva.cidade c) l"),
            (std::vector<std::string>{"ID_LINHA_PRODUCAO", "DESCRICAO", "Uf"}));
  EXPECT_EQ(columns("SELECT TRIM(USER), 1 + 2, :p, NVL ( 'a' , 'b' ) FROM DUAL", {{"p", 1LL}}),
            (std::vector<std::string>{"TRIM(USER)", "1+2", ":P", "NVL('A','B')"}));
  EXPECT_EQ(columns("SELECT SYSDATE \"Data\", 'x' \"Descrição\", USER FROM DUAL"),
            (std::vector<std::string>{"Data", "Descrição", "USER"}));
  // Unquoted names are upper case as Oracle makes them, accented letters too.
  EXPECT_EQ(columns("SELECT 1 AS ção, 2 \"ção\", 'ação' FROM DUAL"),
            (std::vector<std::string>{"ÇÃO", "ção", "'AÇÃO'"}));
  // V.ção finds the column named ÇÃO, so name lookup folds accented letters as well.
  EXPECT_EQ(db.run("SELECT V.ção FROM (SELECT 5 ÇÃO FROM DUAL) V").rows, std::vector<Row>{{"5"}});
  // T.* over derived tables carries the names of every level.
  EXPECT_EQ(columns("SELECT T.*, 1 um FROM (SELECT V.*, 2 dois FROM (SELECT 3 \"Três\" FROM DUAL)"
                    " V) T"),
            (std::vector<std::string>{"Três", "DOIS", "UM"}));
}

TEST_F(OracleSqlOnSqlite, ParametersRepeatAndMatchWithoutCase) {
  // :SEQUENCIA, :sequencia and :Sequencia are one parameter. The name after -- and the quoted
  // ':SEQUENCIA' are not parameters. With 2 only Bia matches. With 0, DECODE yields P.ID itself,
  // so every row matches.
  const std::string sql =
      "SELECT P.NOME FROM TORVA.PESSOA P\n"
      "WHERE P.ID = DECODE(:SEQUENCIA, 0, P.ID, :SEQUENCIA) -- :nao_e_parametro\n"
      "AND (:sequencia = :Sequencia OR ':SEQUENCIA' IS NULL) /*AND*/\n"
      "ORDER BY P.ID";
  expect_rows({
      {"one value for every occurrence", sql, {{"Sequencia", 2LL}}, {{"Bia"}}},
      {"0 means all", sql, {{"SEQUENCIA", 0.0}}, {{"Ana"}, {"Bia"}, {"Caio"}, {"Davi"}}},
      {"a comment ends at its line", "SELECT 1 -- + 1\n + 1 FROM DUAL", {}, {{"2"}}},
      {"block comments", "SELECT /*PRG# 8460*/ 2 /* * */ FROM /*AND*/ DUAL", {}, {{"2"}}},
  });
}

TEST_F(OracleSqlOnSqlite, LookupDialogWrapping) {
  // The caller's query is wrapped with WHERE and ORDER BY on quoted names, "UF" among them, which
  // must find the unquoted, upper-cased UF inside. Only RECIFE holds an E, so one row comes back,
  // with ROWID 1.
  const std::string caller = "SELECT ROWID, C.UF, C.NOME \"Descrição\" FROM TORVA.CIDADE C";
  const std::string wrapped = "SELECT * FROM (\n" + caller +
                              "\n)\n/* Clausula WHERE */\nWHERE Upper(\"Descrição\") LIKE "
                              "Upper(:valor)\n/* Clausula ORDER BY */\nORDER BY \"UF\"";
  const Result r = db.run(wrapped, {{"valor", "%e%"}});
  EXPECT_EQ(r.columns, (std::vector<std::string>{"ROWID", "UF", "Descrição"}));
  EXPECT_EQ(r.rows, (std::vector<Row>{{"1", "PE", "Recife"}}));
  // The text "20" equals the number 20 in ID_CIDADE. The empty search text is NULL, so = matches
  // no row.
  expect_rows({
      {"comparison on a number column with a text value",
       "SELECT * FROM (SELECT C.ID_CIDADE, C.NOME FROM TORVA.CIDADE C) WHERE \"ID_CIDADE\" = "
       ":valor",
       {{"valor", "20"}},
       {{"20", "Natal"}}},
      {"empty search value matches nothing with =",
       "SELECT * FROM (SELECT C.NOME FROM TORVA.CIDADE C) WHERE \"NOME\" = :valor",
       {{"valor", ""}},
       {}},
      {"ROWID of a qualified table",
       "SELECT C.ROWID FROM TORVA.CIDADE C WHERE C.UF = 'RN'",
       {},
       {{"2"}}},
  });
}

TEST_F(OracleSqlOnSqlite, StatementsChangeTheDatabase) {
  // The empty :DADOS of the third insert is stored as NULL, which NVL shows as '-'. ORDER BY 1, 2
  // puts '-' before 'UE' for key 3.
  db.run("INSERT INTO TORVA.CLAUSULA_IN ( CHAVE , \nCARACTER ) \nVALUES ( :CHAVE , :DADOS )",
         {{"chave", 3LL}, {"dados", "UE"}});
  db.run("INSERT INTO TORVA.CLAUSULA_IN ( CHAVE , \nDATA )\nVALUES ( :CHAVE , :DADOS )",
         {{"chave", 4LL}, {"dados", 46370.5}});
  db.run("INSERT INTO TORVA.CLAUSULA_IN ( CHAVE , \nCARACTER ) \nVALUES ( :CHAVE , :DADOS )",
         {{"chave", 3LL}, {"dados", ""}});
  expect_rows({{"inserted",
                "SELECT CHAVE, NVL(CARACTER, '-'), DATA FROM TORVA.CLAUSULA_IN ORDER BY 1, 2",
                {},
                {{"3", "-", "NULL"}, {"3", "UE", "NULL"}, {"4", "-", "46370.5"}}}});

  // CHAVE * 2 = 8 goes into the REAL column NUMERO and reads back as "8.0". The qualifier here is
  // the bare table name, with no schema. DELETE without FROM then removes both key-3 rows.
  db.run("UPDATE TORVA.CLAUSULA_IN SET NUMERO = CHAVE * 2 WHERE CLAUSULA_IN.CHAVE = :c",
         {{"c", 4LL}});
  db.run("DELETE TORVA.CLAUSULA_IN WHERE CHAVE = :Chave", {{"CHAVE", 3LL}});
  expect_rows({{"after UPDATE and DELETE",
                "SELECT CHAVE, NUMERO FROM TORVA.CLAUSULA_IN",
                {},
                {{"4", "8.0"}}}});
}

TEST_F(OracleSqlOnSqlite, BlocksAndSetRoleCallTheSessionFunctions) {
  // The NLS block counts a call and SET_EMPRESA stores the bound 12.0. SET ROLE records the role
  // and its password joined by a slash. A later GET_EMPRESA = 12 then sees the stored company.
  db.run("BEGIN TORVA.SET_NLS_PARAMETERS; END;");
  db.run("BEGIN TORVA.PKG_TORVA.SET_EMPRESA(:empresa); END;", {{"EMPRESA", 12.0}});
  db.run("SET ROLE TORVA_USER IDENTIFIED BY 9ABC123XYZ");
  EXPECT_EQ(db.nls_calls, 1);
  EXPECT_EQ(db.empresa, 12.0);
  EXPECT_EQ(db.roles_set, (std::vector<std::string>{"TORVA_USER/9ABC123XYZ"}));
  expect_rows({{"company bound by the block",
                "SELECT CASE WHEN TORVA.PKG_TORVA.GET_EMPRESA = 12 THEN 1 ELSE 0 END FROM DUAL",
                {},
                {{"1"}}}});
}

TEST_F(OracleSqlOnSqlite, WrongNamesFailInsteadOfBecomingText) {
  // SQLite would read an unknown "NAME" as a text literal; the built-ins turn that off.
  EXPECT_THROW(db.run("SELECT P.NAO_EXISTE FROM TORVA.PESSOA P"), std::runtime_error);
  // A quoted name that the derived table does not have must also fail when used in ORDER BY.
  EXPECT_THROW(db.run("SELECT * FROM (SELECT 1 A FROM DUAL) ORDER BY \"B\""), std::runtime_error);
}

TEST_F(OracleSqlOnSqlite, OracleErrorsSurfaceFromTheFunctions) {
  // Each statement fails: division by zero, even in the middle of a chain; a text that is not a
  // number; a day that does not exist in February; and a TRIM set longer than one character.
  EXPECT_THROW(db.run("SELECT 1 / 0 FROM DUAL"), std::runtime_error);
  EXPECT_THROW(db.run("SELECT 8 / 2 / 0 / 2 FROM DUAL"), std::runtime_error);
  EXPECT_THROW(db.run("SELECT TO_NUMBER('abc') FROM DUAL"), std::runtime_error);
  EXPECT_THROW(db.run("SELECT TO_DATE('31/02/2026', 'DD/MM/YYYY') FROM DUAL"), std::runtime_error);
  EXPECT_THROW(db.run("SELECT TRIM('ab' FROM 'abc') FROM DUAL"), std::runtime_error);
}

// Numbers beyond NUMBER's range and day counts beyond DATE's are Oracle's errors, never
// infinities or dates computed from a value no integer holds.
TEST_F(OracleSqlOnSqlite, NumbersAndDatesOutOfRangeAreOraclesErrors) {
  // 1e400, and 1e300 / 1e-300 = 1e600, are past any double. Day counts of 1e19, or 3e6 truncated
  // to the month, are past DATE. Each error is searched for anywhere in the message.
  const std::pair<const char*, const char*> cases[] = {
      {"SELECT 1e400 FROM DUAL", "ORA-01426"},
      {"INSERT INTO TORVA.CLAUSULA_IN (CHAVE, DATA) VALUES (1, 1e400)", "ORA-01426"},
      {"SELECT TO_NUMBER('1e400') FROM DUAL", "ORA-01426"},
      {"SELECT 1e300 / 1e-300 FROM DUAL", "ORA-01426"},
      {"SELECT TO_DATE(1e19) FROM DUAL", "ORA-01841"},
      {"SELECT TO_CHAR(1e19, 'DD/MM/YYYY') FROM DUAL", "ORA-01841"},
      {"SELECT TO_CHAR(-1e19, 'DD/MM/YYYY') FROM DUAL", "ORA-01841"},
      {"SELECT TRUNC(TO_DATE(3e6), 'MM') FROM DUAL", "ORA-01841"},
  };
  for (const auto& [sql, error] : cases) {
    SCOPED_TRACE(sql);
    try {
      db.run(sql);
      ADD_FAILURE() << "ran";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(error), std::string::npos) << e.what();
    }
  }
  // The day count 2958465 still converts, and it prints as 31/12/9999.
  EXPECT_EQ(db.run("SELECT TO_CHAR(TO_DATE(2958465), 'DD/MM/YYYY') FROM DUAL").rows,
            std::vector<Row>{{"31/12/9999"}});
}

// The error names Oracle's reason, and comes before the work: no text of 900 million characters.
TEST_F(OracleSqlOnSqlite, TextsLongerThanOracleAllowsAreRefused) {
  // rfind(error, 0) == 0 requires the message to start with the code, which is stricter than the
  // search above. Two 32767-character pads, or two of 20000, pass the 32767 limit on a
  // concatenation.
  const std::pair<const char*, const char*> cases[] = {
      {"SELECT RPAD('a', 32767, 'a') || RPAD('b', 32767, 'b') FROM DUAL", "ORA-01489"},
      {"SELECT CONCAT(RPAD('a', 20000, 'a'), RPAD('b', 20000, 'b')) FROM DUAL", "ORA-01489"},
      {"SELECT REPLACE(RPAD('a', 30000, 'a'), 'a', RPAD('b', 30000, 'b')) FROM DUAL", "ORA-06502"},
      {"SELECT LPAD('a', 40000) FROM DUAL", "ORA-06502"},
  };
  for (const auto& [sql, error] : cases) {
    SCOPED_TRACE(sql);
    try {
      db.run(sql);
      ADD_FAILURE() << "ran";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()).rfind(error, 0), 0u) << e.what();
    }
  }
  // 32766 characters plus one reaches exactly 32767, which is still allowed.
  EXPECT_EQ(db.run("SELECT LENGTH(RPAD('a', 32766, 'a') || 'b') FROM DUAL").rows,
            std::vector<Row>{{"32767"}});
}

}  // namespace
}  // namespace calha::dialect::testing
