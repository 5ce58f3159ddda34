// Queries and statements on the empty plant fixture: parameters found in the text and their
// errors, excerpts of long names in messages, line comments, column kinds by the mapping rules,
// refused constructs named, and a failing role statement that does not echo its password.
#include "data/query.h"

#include <gtest/gtest.h>

#include "data/database_error.h"
#include "tests/support/plant_fixture.h"

namespace calha {
namespace {

using test::PlantFixture;

// Each test gets a fresh fixture, and SetUp configures the connection from the plant fixture
// before any Query is built on it.
class QueryTest : public ::testing::Test {
 protected:
  void SetUp() override { plant_.configure(connection_); }
  PlantFixture plant_;
  Connection connection_;
};

// One name written in three cases counts as one parameter, listed once as SEQUENCIA, so a single
// assignment fills all three places.
TEST_F(QueryTest, ARepeatedParameterTakesOneValueAndNamesIgnoreCase) {
  Query q(connection_,
          {"SELECT :SEQUENCIA A,", "DECODE(:sequencia, 0, 'todos', :Sequencia) B", "FROM DUAL"});
  EXPECT_EQ(q.param_names(), (std::vector<std::string>{"SEQUENCIA"}));
  q.param("SeQuEnCiA") = Value::float64(0);
  DataSet d = q.open();
  EXPECT_EQ(d.field("A").as_double(), 0.0);
  EXPECT_EQ(d.field("B").as_text(), "todos");
  q.param("sequencia") = Value::int32(7);
  EXPECT_EQ(q.open().field("B").as_int64(), 7);
}

// Asking for a name that is not in the text throws. Opening with a parameter that was never set
// also throws, but an explicit null counts as a value and comes back as a null field.
TEST_F(QueryTest, ParameterErrors) {
  Query q(connection_, {"SELECT :A FROM DUAL"});
  EXPECT_THROW(q.param("B"), DatabaseError);
  EXPECT_THROW(q.open(), DatabaseError);  // :A has no value
  q.param("A") = Value::null();
  EXPECT_TRUE(q.open().field(0).is_null());
}

// A 130 KB name makes no 130 KB message: the translator's, the data layer's and the database's own
// errors quote a short excerpt of it.
TEST_F(QueryTest, ErrorsQuoteOnlyAnExcerptOfALongName) {
  // Each statement below fails in a different layer, and every resulting message must stay under
  // 300 characters and quote the name only as an excerpt ending in "NNNN…".
  const std::string name(130000, 'N');
  const std::vector<std::string> statements = {
      "SELECT " + name + " FROM DUAL",         // the database's "no such column"
      "SELECT " + name + "(1) FROM DUAL",      // an unknown function
      "SELECT S." + name + ".F(1) FROM DUAL",  // an unknown package function
      "SELECT :" + name + " FROM DUAL",        // a parameter without a value
  };
  for (const std::string& sql : statements) {
    Query q(connection_, {sql});
    // A statement that unexpectedly succeeds yields "no error", which then fails the excerpt
    // check.
    const std::string error = [&] {
      try {
        q.open();
      } catch (const DatabaseError& e) {
        return std::string(e.what());
      }
      return std::string("no error");
    }();
    EXPECT_LT(error.size(), 300u) << error.substr(0, 300);
    EXPECT_NE(error.find("NNNN…"), std::string::npos) << error.substr(0, 300);
  }
  // A name absent from the text is refused by param, and that message is held to the same
  // 300-character bound.
  Query q(connection_, {"SELECT 1 FROM DUAL"});
  try {
    q.param(name);
  } catch (const DatabaseError& e) {
    EXPECT_LT(std::string(e.what()).size(), 300u);
  }
}

// set_sql keeps the value 3 for X because X appears again in the new text. Y is new and must be
// set, so the sum is 3 + 4 = 7.
TEST_F(QueryTest, ReplacingTheTextKeepsValuesOfTheSameName) {
  Query q(connection_, {"SELECT :X FROM DUAL"});
  q.param("X") = Value::int32(3);
  q.set_sql({"SELECT :X + :Y S FROM DUAL"});
  q.param("Y") = Value::int32(4);
  EXPECT_EQ(q.open().field("S").as_int64(), 7);
}

// Each insert reports 1 row. The empty wide text is stored as NULL, so COUNT(*) gives 3 but
// COUNT(CARACTER) gives 2. The delete reports 3, and repeating it reports 0.
TEST_F(QueryTest, StatementsReportTheRowsTheyChanged) {
  Query insert(connection_, {"INSERT INTO TORVA.CLAUSULA_IN ( CHAVE , ", "CARACTER ) ",
                             "VALUES ( :CHAVE , :DADOS )"});
  for (const char* code : {"UE", "CN", ""}) {
    insert.param("CHAVE") = Value::int32(3);
    insert.param("DADOS") = Value::wide_text(code);
    EXPECT_EQ(insert.exec(), 1);
  }
  Query count(connection_,
              {"SELECT COUNT(*) N, COUNT(CARACTER) C FROM TORVA.CLAUSULA_IN WHERE CHAVE = 3"});
  DataSet d = count.open();
  EXPECT_EQ(d.field("N").as_int64(), 3);
  EXPECT_EQ(d.field("C").as_int64(), 2);  // the empty text went in as NULL
  Query del(connection_, {"DELETE TORVA.CLAUSULA_IN WHERE CHAVE = :Chave"});
  del.param("Chave") = Value::int32(3);
  EXPECT_EQ(del.exec(), 3);
  EXPECT_EQ(del.exec(), 0);
}

TEST_F(QueryTest, ALineCommentEndsAtItsLine) {
  Query q(connection_, {"SELECT 1 A,", "--2 B,", "3 C", "/*AND*/", "FROM DUAL"});
  DataSet d = q.open();
  ASSERT_EQ(d.field_count(), 2u);
  EXPECT_EQ(d.column(1).name, "C");
}

// A date bound as a parameter comes back as a DateTime shown as DD/MM/YYYY. Text comes back as
// WideText, the analytic COUNT as Int64, and the literal 1.5 as Double.
TEST_F(QueryTest, ColumnKindsFollowTheMappingRules) {
  Query fill(
      connection_,
      {"INSERT INTO TORVA.CLAUSULA_IN (CHAVE, NUMERO, DATA, CARACTER) VALUES (9, 2.5, :D, 'x')"});
  fill.param("D") = Value::date_time(DateTime::from_date(2026, 12, 14));
  fill.exec();
  Query q(
      connection_,
      {"SELECT CHAVE, NUMERO, DATA, CARACTER, COUNT(*) OVER () N, 1.5 R FROM TORVA.CLAUSULA_IN"});
  DataSet d = q.open();
  ASSERT_EQ(d.record_count(), 1u);
  EXPECT_EQ(d.field("DATA").kind(), Value::Kind::DateTime);
  EXPECT_EQ(d.field("DATA").as_date_time().format_date(), "14/12/2026");
  EXPECT_EQ(d.field("CARACTER").kind(), Value::Kind::WideText);
  EXPECT_EQ(d.field("N").kind(), Value::Kind::Int64);
  EXPECT_EQ(d.field("R").kind(), Value::Kind::Double);
}

// A bound parameter keeps its kind even when selected through a subquery or repeated in the outer
// list. The float 46370 stays Double and is never read as a date.
TEST_F(QueryTest, AnEchoedParameterKeepsTheKindOfItsValue) {
  Query q(connection_, {"SELECT T.*, :D AGAIN FROM (SELECT :D P, :N Q FROM DUAL) T"});
  q.param("D") = Value::date_time(DateTime::from_date(2026, 12, 14));
  q.param("N") = Value::float64(46370);
  DataSet d = q.open();
  EXPECT_EQ(d.field("P"), Value::date_time(DateTime::from_date(2026, 12, 14)));
  EXPECT_EQ(d.field("AGAIN").kind(), Value::Kind::DateTime);
  EXPECT_EQ(d.field("Q").kind(), Value::Kind::Double);

  // A column that is a date by its form (SYSDATE, DATE literals, TO_DATE, ...) is a date-time too.
  const double before = DateTime::now().days() - 1.0 / 86400;
  Query dates(connection_,
              {"SELECT SYSDATE \"Data\", T.*, TRUNC(T.D) DIA, 1.5 N",
               "FROM (SELECT TO_DATE('14/12/2026 10:30', 'DD/MM/YYYY HH24:MI') D", "FROM DUAL) T"});
  DataSet e = dates.open();
  ASSERT_EQ(e.field("Data").kind(), Value::Kind::DateTime);
  EXPECT_GE(e.field("Data").as_date_time().days(), before);
  EXPECT_LE(e.field("Data").as_date_time().days(), DateTime::now().days());
  EXPECT_EQ(e.field("D"), Value::date_time(DateTime::from_parts(2026, 12, 14, 10, 30, 0)));
  // TRUNC drops the 10:30 time, leaving midnight of the same day.
  EXPECT_EQ(e.field("DIA"), Value::date_time(DateTime::from_date(2026, 12, 14)));
  EXPECT_EQ(e.field("N"), Value::float64(1.5));
}

TEST_F(QueryTest, AnUnsupportedConstructIsRefusedByName) {
  Query q(connection_, {"SELECT 1 FROM DUAL CONNECT BY 1 = 1"});
  try {
    q.open();
    FAIL() << "ran a statement the translator does not support";
  } catch (const DatabaseError& e) {
    // rfind with position 0 matches only at the start, so this checks that the message begins with
    // the refusal naming CONNECT BY.
    EXPECT_EQ(std::string(e.what()).rfind("construção SQL não suportada: CONNECT BY", 0), 0u)
        << e.what();
  }
}

// A wrong role password must fail with ORA-01979, and the message must not contain the password
// text. The correct password from the test support must then succeed.
TEST_F(QueryTest, AFailingRoleStatementDoesNotEchoThePassword) {
  Query q(connection_, {"SET ROLE TORVA_USER IDENTIFIED BY NOTTHEPASSWORD"});
  try {
    q.exec();
    FAIL();
  } catch (const DatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find("ORA-01979"), std::string::npos) << e.what();
    EXPECT_EQ(std::string(e.what()).find("NOTTHEPASSWORD"), std::string::npos) << e.what();
  }
  Query ok(connection_, {std::string("SET ROLE TORVA_USER IDENTIFIED BY ") + test::kRolePassword});
  EXPECT_NO_THROW(ok.exec());
}

}  // namespace
}  // namespace calha
