// Bounded fuzzing of the dialect: statements built from a grammar of the Oracle subset, with a
// fixed seed, hostile values mixed in (huge numbers and positions, long texts, days beyond the
// calendar, long operator chains, formats Oracle has and we lack), translated and run on a SQLite
// engine with the ORA_ functions. A refusal or an Oracle error is an answer; a crash, a hang, a
// sanitizer report or a translation SQLite cannot read is a fault. A second generator builds
// integer arithmetic and conditions whose value it computes itself, so the writer's parentheses
// are checked against what the statement means, not only against SQLite's grammar.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "data/dialect/translator.h"
#include "tests/data/dialect/oracle_on_sqlite.h"

namespace calha::dialect::testing {
namespace {

class Grammar {
 public:
  explicit Grammar(std::uint64_t seed) : random_(seed) {}

  // Each call yields one statement: INSERT, UPDATE, DELETE and UNION ALL each take one of the ten
  // outcomes of pick(10), and the other six go to a plain query with one to three columns. Each
  // nonterminal below recurses with depth - 1 and falls back to a leaf once depth is spent, so
  // depth bounds the nesting. Only the operator chains, whose length comes from their own draws,
  // escape that bound.
  std::string statement() {
    // query() may have left columns_ false, and UPDATE and DELETE name T's columns in their WHERE
    // clauses.
    columns_ = true;
    switch (pick(10)) {
      case 0:
        // The VALUES list has no row in scope, so every column reference in it prints as NULL.
        columns_ = false;
        return "INSERT INTO TORVA.T (N, R, S, D) VALUES (" + number(2) + ", " + value(2) + ", " +
               text(2) + ", " + date(2) + ")";
      case 1:
        // The alias T lets the T.S and T.N references from column() resolve against the updated
        // table.
        return "UPDATE TORVA.T T SET S = " + text(2) + ", R = " + number(2) + " WHERE " +
               condition(2);
      case 2:
        return "DELETE TORVA.T WHERE " + condition(2);
      case 3:
        // Both halves have one column, so their column counts always agree. Each half sets
        // columns_ for its own FROM before it draws any value.
        return query(2, 1) + " UNION ALL " + query(1, 1);
      default:
        return query(3, 1 + pick(3));
    }
  }

 private:
  // A draw in [0, n) from the seeded engine. The same seed replays the same statements, so a
  // failing case can be reproduced; n must not be zero.
  std::size_t pick(std::size_t n) { return random_() % n; }
  // For example, chance(30) is true when pick(100) lands on 0 through 29, which is 30 of the 100
  // outcomes.
  bool chance(int percent) { return static_cast<int>(pick(100)) < percent; }
  template <typename... Options>
  std::string one_of(Options... options) {
    // The pack is copied into an array and one element is returned by index. For example,
    // one_of("A", "B") returns "A" when pick(2) gives 0.
    const std::string all[] = {options...};
    return all[pick(sizeof...(options))];
  }

  // The table's columns are named only where a FROM or the statement's table is in scope.
  std::string query(int depth, std::size_t columns) {
    // In 70% of the queries the FROM is T, so column references print as names; the rest read from
    // DUAL, where column() prints NULL.
    const bool from_table = chance(70);
    columns_ = from_table;
    std::string sql = "SELECT " + value(depth);
    // Columns after the first get the aliases C1, C2 and so on.
    for (std::size_t i = 1; i < columns; ++i) sql += ", " + value(depth) + " C" + std::to_string(i);
    if (!from_table) {
      sql += " FROM DUAL";
    } else {
      sql += " FROM TORVA.T T";
      // The (+) outer join to U is joined to the drawn condition with AND. When that condition
      // carries an unparenthesized OR chain, the (+) ends up under OR and the statement is
      // refused, which counts as an answer.
      if (chance(30))
        sql += ", TORVA.U U WHERE T.N = U.N(+) AND " + condition(depth);
      else if (chance(70))
        sql += " WHERE " + condition(depth);
    }
    // ORDER BY 1 is always valid, because every query has at least one select item.
    if (chance(20)) sql += " ORDER BY 1";
    return sql;
  }

  // Column names print only where a row is in scope. Otherwise NULL stands in the same position,
  // so the statement's shape is kept.
  std::string column(const char* name) { return columns_ ? name : "NULL"; }

  std::string value(int depth) {
    switch (pick(4)) {
      case 0:
        return number(depth);
      case 1:
        return text(depth);
      case 2:
        return date(depth);
      default:
        // A scalar subquery is drawn only while depth remains, and it recurses with depth - 1, so
        // subqueries cannot nest without bound.
        return depth > 0 && chance(20) ? "(SELECT " + value(depth - 1) + " FROM DUAL)"
                                       : column(one_of("T.N", "T.R", "T.S", "T.D").c_str());
    }
  }

  std::string number(int depth) {
    // The leaves mix ordinary numbers with hostile ones: values past the 64-bit range, the largest
    // signed 64-bit value, literals beyond double range, tiny values, and the :P bind, which run()
    // binds to 7.
    if (depth <= 0 || chance(30))
      return chance(10)
                 ? column(chance(50) ? "T.N" : "T.R")
                 : one_of("0", "1", "7", "2.5", ".5", "5.", "-3", "1e19", "-1e19",
                          "9223372036854775807", "1e125", "1e400", "0.000001", "1e-400", ":P");
    const int d = depth - 1;
    switch (pick(12)) {
      case 0:
        // The chain usually has 1 to 40 terms, and in 5% of draws it has 2000 terms, to stress the
        // translator's depth handling.
        return chain(d, one_of(" + ", " - ", " * ", " / "),
                     chance(5) ? std::size_t{2000} : 1 + pick(40));
      case 1:
        return "- " + number(d);
      case 2:
        return "(" + number(d) + ")";
      case 3:
        return "INSTR(" + text(d) + ", " + text(d) + ", " + number(d) + ", " + number(d) + ")";
      case 4:
        return "LENGTH(" + text(d) + ")";
      case 5:
        return one_of("ROUND(", "TRUNC(") + number(d) + ", " + number(d) + ")";
      case 6:
        return "MOD(" + number(d) + ", " + number(d) + ")";
      case 7:
        return "TO_NUMBER(" + text(d) + ")";
      case 8:
        return one_of("GREATEST(", "LEAST(", "COALESCE(", "NVL(") + number(d) + ", " + number(d) +
               ")";
      case 9:
        // In Oracle, subtracting one date from another gives a number, so this is a valid numeric
        // expression.
        return date(d) + " - " + date(d);
      case 10:
        return "DECODE(" + number(d) + ", " + number(d) + ", " + number(d) + ", " + number(d) + ")";
      default:
        // This CASE is the only place a number draws on a condition.
        return "CASE WHEN " + condition(d) + " THEN " + number(d) + " ELSE " + number(d) + " END";
    }
  }

  std::string text(int depth) {
    if (depth <= 0 || chance(30))
      return chance(10) ? column("T.S")
                        : one_of("'abc'", "''", "'ação'", "'it''s'", "'1e400'", "'12,5'", "' 2.5 '",
                                 "USER", "'%a_'");
    const int d = depth - 1;
    switch (pick(11)) {
      case 0:
        return chain(d, " || ", chance(5) ? std::size_t{300} : 1 + pick(20));
      case 1:
        return "SUBSTR(" + text(d) + ", " + number(d) + ", " + number(d) + ")";
      case 2:
        return one_of("LPAD(", "RPAD(") + text(d) + ", " +
               one_of("5", "30000", "32767", "40000", "1e19", "-1") + ", " + text(d) + ")";
      case 3:
        return "REPLACE(" + text(d) + ", " + text(d) + ", " + text(d) + ")";
      case 4:
        // The format comes from format(), whose list mixes ordinary masks with ones the translator
        // may refuse.
        return "TO_CHAR(" + number(d) + ", " + format() + ")";
      case 5:
        return "TO_CHAR(" + date(d) + ", " + format() + ")";
      case 6:
        return "TO_CHAR(" + value(d) + ")";
      case 7:
        return one_of("UPPER(", "LOWER(", "TRIM(", "LTRIM(", "RTRIM(") + text(d) + ")";
      case 8:
        return "CONCAT(" + value(d) + ", " + value(d) + ")";
      case 9:
        return "NVL(" + text(d) + ", " + text(d) + ")";
      default:
        // Concatenating a date forces a date-to-text conversion without any explicit format.
        return "'x' || " + date(d);
    }
  }

  std::string date(int depth) {
    if (depth <= 0 || chance(30))
      return chance(10) ? column("T.D")
                        : one_of("SYSDATE", "DATE '2024-01-05'", "TIMESTAMP '2024-01-05 10:30:00'",
                                 "DATE '0001-01-01'", "DATE '9999-12-31'");
    const int d = depth - 1;
    switch (pick(4)) {
      case 0:
        return "TO_DATE(" + text(d) + ", " + format() + ")";
      case 1:
        return "TO_DATE(" + number(d) + ")";
      case 2:
        return "TRUNC(" + date(d) + ", " + one_of("'DD'", "'MM'", "'YYYY'", "'Q'", "'X'") + ")";
      default:
        // In Oracle, date plus number gives a date. The number part may be one of the huge leaves,
        // so this case reaches dates beyond the calendar.
        return date(d) + " + " + number(d);
    }
  }

  std::string format() {
    return one_of("'DD/MM/YYYY'", "'DD/MM/YYYY HH24:MI:SS'", "'YYYY-MM-DD'", "'HH:MI AM'", "'J'",
                  "'FMDD MONTH'", "'999'", "'FM9,990.00'", "'9G999D99'", "'KUZ'", "'\"x'", "''");
  }

  std::string condition(int depth) {
    // d is clamped at 0, so the recursive calls never see a negative depth.
    const int d = std::max(depth - 1, 0);
    // At depth 0 only cases 0 to 3 can be drawn. Those call number, text or value with d = 0,
    // which all return leaves, so the recursion ends there.
    switch (pick(depth > 0 ? 9 : 4)) {
      case 0:
        return number(d) + one_of(" = ", " <> ", " < ", " >= ") + number(d);
      case 1:
        // The C++ literal gives ESCAPE '\' in SQL, a one-character escape.
        return text(d) + " LIKE " + text(d) + (chance(30) ? " ESCAPE '\\'" : "");
      case 2:
        return value(d) + one_of(" IS NULL", " IS NOT NULL");
      case 3:
        return number(d) + " BETWEEN " + number(d) + " AND " + number(d);
      case 4:
        return "NOT " + condition(d);
      case 5:
        // The parentheses keep a mixed AND/OR pair from binding to its neighbours.
        return "(" + condition(d) + one_of(" AND ", " OR ") + condition(d) + ")";
      case 6:
        return number(d) + " IN (" + number(d) + ", " + number(d) + ")";
      case 7:
        // With no table in scope, column() makes this EXISTS compare W.N with NULL.
        return "EXISTS (SELECT 1 FROM TORVA.U W WHERE W.N = " + column("T.N") + ")";
      default: {
        // The tautologies are appended without parentheses, so AND's precedence over OR decides
        // the grouping. There are 0 to 59 of them, or 2000 in 5% of draws.
        std::string chain_of = condition(d);
        for (std::size_t i = chance(5) ? std::size_t{2000} : pick(60); i > 0; --i)
          chain_of += one_of(" AND ", " OR ") + "1 = 1";
        return chain_of;
      }
    }
  }

  std::string chain(int depth, const std::string& op, std::size_t terms) {
    // The operator text alone decides whether the chain is of texts or of numbers.
    const bool texts = op == " || ";
    std::string out = texts ? text(depth) : number(depth);
    // After the first full term, most terms are short literals. The chain's length, not the depth
    // of its terms, then makes its size.
    for (std::size_t i = 1; i < terms; ++i)
      out += op + (texts ? (chance(80) ? "'a'" : text(depth)) : one_of("1", "2", ":P"));
    return out;
  }

  // The single engine drives every choice, so the whole statement sequence depends only on the
  // constructor's seed.
  std::mt19937_64 random_;
  bool columns_ = true;
};

// Integer arithmetic and conditions printed with Oracle's precedence (and some parentheses it
// does not need), valued here.
class Arithmetic {
 public:
  explicit Arithmetic(std::uint64_t seed) : random_(seed) {}

  struct Term {
    std::string text;
    long long value;  // a condition: 1 or 0
    int level;        // Oracle's: 1 OR, 2 AND, 3 NOT, 4 comparison, 5 + -, 6 * , 7 sign, 8 primary
  };

  // Returns nullopt when an intermediate result overflows or leaves ±kLargest, and the caller then
  // discards the whole draw. Leaves are 0 to 9 at level 8, so they never need parentheses.
  std::optional<Term> number(int depth) {
    if (depth <= 0 || pick(4) == 0) {
      const long long v = static_cast<long long>(pick(10));
      return Term{std::to_string(v), v, 8};
    }
    if (pick(5) == 0) {
      const auto operand = number(depth - 1);
      if (!operand) return std::nullopt;
      // The operand is wrapped at level 7. For example, 2 + 3 (level 5) prints as - (2 + 3), while
      // a leaf 4 prints as - 4.
      return Term{"- " + wrapped(*operand, 7), -operand->value, 7};
    }
    const char* ops[] = {"+", "-", "*"};
    const std::string op = ops[pick(3)];
    const int level = op == "*" ? 6 : 5;
    const auto a = number(depth - 1), b = number(depth - 1);
    if (!a || !b) return std::nullopt;
    long long v = 0;
    const bool overflow = op == "+"   ? __builtin_add_overflow(a->value, b->value, &v)
                          : op == "-" ? __builtin_sub_overflow(a->value, b->value, &v)
                                      : __builtin_mul_overflow(a->value, b->value, &v);
    // Each step checks for 64-bit overflow first, then applies the kLargest bound, so the engine
    // and this code compute the same value.
    if (overflow || v > kLargest || v < -kLargest) return std::nullopt;
    // The right operand is wrapped one level higher because + - and * bind to the left. For
    // example, with a = 5 and b = 3 - 1 (level 5), the right side needs level 6, so it prints as 5
    // - (3 - 1), with the value 3. A left operand 3 - 1 stays bare, as 3 - 1 - 5.
    return Term{wrapped(*a, level) + " " + op + " " + wrapped(*b, level + 1), v, level};
  }

  std::optional<Term> condition(int depth) {
    // Kind 0 is a comparison, 1 BETWEEN, 2 NOT, 3 AND and 4 OR. At depth 0 only the comparison is
    // drawn, and its number(-1) calls return leaves.
    const std::size_t kind = depth <= 0 ? 0 : pick(5);
    if (kind <= 1) {
      const auto a = number(depth - 1), b = number(depth - 1);
      if (!a || !b) return std::nullopt;
      if (kind == 1) {
        const auto c = number(depth - 1);
        if (!c) return std::nullopt;
        return Term{wrapped(*a, 5) + " BETWEEN " + wrapped(*b, 5) + " AND " + wrapped(*c, 5),
                    a->value >= b->value && a->value <= c->value, 4};
      }
      const char* ops[] = {"=", "<>", "<", ">", "<=", ">="};
      const std::string op = ops[pick(6)];
      const long long x = a->value, y = b->value;
      const bool v = op == "="    ? x == y
                     : op == "<>" ? x != y
                     : op == "<"  ? x < y
                     : op == ">"  ? x > y
                     : op == "<=" ? x <= y
                                  : x >= y;
      return Term{wrapped(*a, 5) + " " + op + " " + wrapped(*b, 5), v, 4};
    }
    if (kind == 2) {
      const auto operand = condition(depth - 1);
      if (!operand) return std::nullopt;
      // Wrapping at level 3 puts parentheses around an AND or OR operand (levels 2 and 1) but not
      // around a comparison (level 4).
      return Term{"NOT " + wrapped(*operand, 3), !operand->value, 3};
    }
    const bool conjunction = kind == 3;
    const int level = conjunction ? 2 : 1;
    const auto a = condition(depth - 1), b = condition(depth - 1);
    if (!a || !b) return std::nullopt;
    // Both sides are wrapped at the same level because AND and OR are associative, so a AND b AND
    // c means the same grouped either way. The value is the C++ && or ||, which is 1 or 0.
    return Term{wrapped(*a, level) + (conjunction ? " AND " : " OR ") + wrapped(*b, level),
                conjunction ? a->value && b->value : a->value || b->value, level};
  }

 private:
  // Every value stays within ±10^15, which is exact both as an integer and as a double.
  static constexpr long long kLargest = 1'000'000'000'000'000LL;  // exact in any SQLite type

  std::size_t pick(std::size_t n) { return random_() % n; }

  // In parentheses when Oracle would bind it otherwise, and now and then when it would not.
  std::string wrapped(const Term& t, int place) {
    // Parentheses are added when the term binds more loosely than its place requires, and also at
    // random in one draw of six. This checks that redundant parentheses survive translation
    // without changing the value.
    return t.level < place || pick(6) == 0 ? "(" + t.text + ")" : t.text;
  }

  std::mt19937_64 random_;
};

class StatementFuzz : public ::testing::Test {
 protected:
  void SetUp() override {
    // Table names carry the schema inside one quoted identifier, as the translator writes them.
    // The rows include NULLs and a large negative R, and column D holds dates as REAL numbers.
    db.sqlite(R"(
      CREATE TABLE "TORVA.T" (N INTEGER, R REAL, S TEXT, D REAL);
      CREATE TABLE "TORVA.U" (N INTEGER, S TEXT);
      INSERT INTO "TORVA.T" VALUES (1, 2.5, 'ação', 45296.5), (2, NULL, NULL, NULL),
                                   (3, -1e19, 'it''s', 2958465);
      INSERT INTO "TORVA.U" VALUES (1, 'x'), (3, NULL);
    )");
  }

  // The statement's rows, or nullopt when it was refused or failed with an Oracle error. A
  // translation SQLite cannot read is a fault.
  std::optional<std::vector<Row>> run(const std::string& sql, long long parameter = 7) {
    // A statement the translator throws Unsupported for counts as refused. A translation SQLite
    // fails to prepare is reported as a test failure, because a translation must always be
    // readable SQL.
    Translation t;
    try {
      t = translate(sql);
    } catch (const Unsupported&) {
      ++refused;
      return std::nullopt;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db.db(), t.sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
      // Both texts are cut to 400 characters, since chains of thousands of terms would flood the
      // report.
      ADD_FAILURE() << sqlite3_errmsg(db.db()) << "\n  Oracle: " << sql.substr(0, 400)
                    << "\n  SQLite: " << t.sql.substr(0, 400);
      return std::nullopt;
    }
    // Markers are numbered from 1. Every marker gets the same integer, whatever its name in the
    // Oracle text.
    for (int i = 1; i <= sqlite3_bind_parameter_count(statement); ++i)
      sqlite3_bind_int64(statement, i, parameter);
    std::vector<Row> rows;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
      Row& row = rows.emplace_back();
      for (int c = 0; c < sqlite3_column_count(statement); ++c) {
        const auto* cell = sqlite3_column_text(statement, c);
        // sqlite3_column_text gives a null pointer for an SQL NULL, which is recorded as the text
        // NULL.
        row.push_back(cell ? reinterpret_cast<const char*>(cell) : "NULL");
      }
    }
    // The statement is finalized on both the success and the error path before the result code is
    // judged.
    sqlite3_finalize(statement);
    // An error from stepping, such as an Oracle error raised by an ORA_ function, is a valid
    // answer and only counts as failed.
    if (rc != SQLITE_DONE) {
      ++failed;
      return std::nullopt;
    }
    ++ran;
    return rows;
  }

  OracleOnSqlite db;
  // gtest builds a new fixture for each test, so these tallies start at zero for every test.
  int refused = 0, failed = 0, ran = 0;
};

TEST_F(StatementFuzz, GrammarBuiltStatementsNeverBreakTheTranslatorOrTheEngine) {
  Grammar grammar(20261214);
  // run() reports faults itself, so the loop needs no check of its own.
  for (int i = 0; i < 3000; ++i) run(grammar.statement());
  // The grammar mostly writes statements that run: a generator gone astray would test nothing.
  std::printf("%d statements ran, %d failed with an Oracle error, %d were refused\n", ran, failed,
              refused);
  // The two bounds require that most statements run and that over a hundred still reach a refusal
  // or an error.
  EXPECT_GT(ran, 1000);
  EXPECT_GT(refused + failed, 100);
}

TEST_F(StatementFuzz, ArithmeticAndConditionsKeepTheirMeaning) {
  Arithmetic arithmetic(46370);
  int checked = 0;
  // A draw that returns nullopt is skipped without counting. Each call advances the engine, so the
  // next pass draws new terms.
  while (checked < 2000) {
    const auto number = arithmetic.number(4);
    const auto condition = arithmetic.condition(3);
    if (!number || !condition) continue;
    // The CASE turns the condition into the 1 or 0 that the generator computed.
    const std::string sql = "SELECT " + number->text + " V, CASE WHEN " + condition->text +
                            " THEN 1 ELSE 0 END C FROM DUAL";
    const auto rows = run(sql);
    ASSERT_TRUE(rows) << sql;
    // The comparison is by text, so V must come back as an integer without a decimal part; a REAL
    // result such as 15.0 would not match 15.
    ASSERT_EQ(*rows,
              (std::vector<Row>{{std::to_string(number->value), std::to_string(condition->value)}}))
        << sql;
    ++checked;
  }
}

}  // namespace
}  // namespace calha::dialect::testing
