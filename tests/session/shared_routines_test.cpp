// The session's shared routines on the empty plant fixture: the key-list table's inserts by kind
// and its clearing by key, SQL marker substitution, and the bound company's logo, whose database
// failures are raised instead of printing as no logo.
#include <gtest/gtest.h>

#include "data/database_error.h"
#include "data/query.h"
#include "plantdb/company_logo.h"
#include "session/clausula_in.h"
#include "session/logotipo_empresa.h"
#include "session/substitui_sql.h"
#include "tests/support/damaged_page.h"
#include "tests/support/plant_fixture.h"

namespace calha {
namespace {

using test::PlantFixture;

class SharedRoutinesTest : public ::testing::Test {
 protected:
  // Every test starts on the empty plant database, with c_ set up to reach it.
  void SetUp() override { plant_.configure(c_); }

  // The key-list rows of a key as "NUMERO|DATA|CARACTER" texts, in insertion order.
  std::vector<std::string> rows(int key) {
    // ORDER BY ROWID gives insertion order, and an empty column reads as empty text, so an integer
    // row prints as "70000||".
    Query q(
        c_,
        {"SELECT NUMERO, DATA, CARACTER FROM TORVA.CLAUSULA_IN WHERE CHAVE = :K ORDER BY ROWID"});
    q.param("K") = Value::int32(key);
    std::vector<std::string> out;
    DataSet d = q.open();
    // empty() is checked before eof() so an empty result ends the loop at once.
    for (d.first(); !d.empty() && !d.eof(); d.next())
      out.push_back(d.field(0).as_text() + "|" + d.field(1).as_text() + "|" + d.field(2).as_text());
    return out;
  }

  void run(const std::string& sql) { Query(c_, {sql}).exec(); }

  PlantFixture plant_;
  Connection c_;
};

// The integer, floating, currency and byte kinds land in NUMERO, a date in DATA, and both text
// kinds in CARACTER; the key is cleared before each case so exactly one row is expected.
TEST_F(SharedRoutinesTest, EachAcceptedKindGoesToItsColumn) {
  const DateTime day = DateTime::from_date(2026, 12, 14);
  const std::pair<Value, const char*> cases[] = {
      {Value::int16(-3), "-3||"},
      {Value::int32(70000), "70000||"},
      {Value::single(1.5f), "1.5||"},
      {Value::float64(2.25), "2.25||"},
      {Value::currency(9.99), "9.99||"},
      {Value::uint8(200), "200||"},
      {Value::date_time(day), "|14/12/2026|"},
      {Value::ansi_text("UE"), "||UE"},
      {Value::wide_text("Não"), "||Não"},
  };
  for (const auto& [value, row] : cases) {
    SCOPED_TRACE(Value::kind_name(value.kind()));
    LimpaClausulaIn(3, c_);
    InsereClausulaIn(3, value, c_);
    EXPECT_EQ(rows(3), std::vector<std::string>{row});
  }
}

TEST_F(SharedRoutinesTest, OtherKindsAreRefusedBeforeTheDatabase) {
  const Value refused[] = {Value(),         Value::null(),    Value::boolean(true),
                           Value::int8(1),  Value::uint16(1), Value::uint32(1),
                           Value::int64(1), Value::blob({1}), Value::array({Value::int32(1)})};
  // Closing first makes the check meaningful: a query on a closed connection reopens it (as the
  // logo test below relies on), so connected() staying false proves the kind was refused before
  // any SQL ran.
  c_.close();
  for (const Value& value : refused) {
    SCOPED_TRACE(Value::kind_name(value.kind()));
    try {
      InsereClausulaIn(3, value, c_);
      FAIL() << "accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "Tipo de dado inválido!");
    }
    EXPECT_FALSE(c_.connected());  // nothing reached the database
  }
}

TEST_F(SharedRoutinesTest, ClearingTouchesOnlyItsKey) {
  // Clearing a key with no rows must neither fail nor touch other keys.
  LimpaClausulaIn(3, c_);  // no rows: nothing happens
  InsereClausulaIn(3, Value::wide_text("UE"), c_);
  InsereClausulaIn(3, Value::wide_text("CN"), c_);
  // A row under key 4 shows that clearing key 3 leaves other keys alone.
  InsereClausulaIn(4, Value::int32(1), c_);
  EXPECT_EQ(rows(3), (std::vector<std::string>{"||UE", "||CN"}));
  LimpaClausulaIn(3, c_);
  EXPECT_TRUE(rows(3).empty());
  EXPECT_EQ(rows(4), std::vector<std::string>{"1||"});
}

TEST_F(SharedRoutinesTest, SubstituiSqlRewritesEveryLineAndEveryOccurrence) {
  Query q(c_, {"SELECT 1 A FROM DUAL WHERE 1 = 1 /*AND*/ /*AND*/", "/*AND*/", "/*AN", "D*/"});
  SubstituiSQL(q, "/*AND*/", " AND 2 = 2");
  EXPECT_EQ(q.sql(),
            (std::vector<std::string>{"SELECT 1 A FROM DUAL WHERE 1 = 1  AND 2 = 2  AND 2 = 2",
                                      " AND 2 = 2", "/*AN", "D*/"}));
  // The rewritten text must still be valid SQL; DUAL yields one row.
  EXPECT_EQ(q.open().record_count(), 1u);
  // An empty marker must not loop or change the lines; the count stays four.
  SubstituiSQL(q, "", "x");
  EXPECT_EQ(q.sql().size(), 4u);
}

TEST_F(SharedRoutinesTest, LogoOfTheBoundCompanyOrNone) {
  // Three companies: 1 gets a real bitmap, 2 keeps no logo, and 3 gets bytes that are not a
  // bitmap.
  run("INSERT INTO TORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Com logo')");
  run("INSERT INTO TORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'Sem logo')");
  run("INSERT INTO TORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'Logo estragado')");
  Query set_logo(c_, {"UPDATE TORVA_FIS.EMPRESA SET LOGOTIPO = :L WHERE CODIGO_EMPRESA = :E"});
  set_logo.param("L") = Value::blob(draw_company_logo({200, 30, 30}, {250, 250, 250}).to_bmp());
  set_logo.param("E") = Value::int32(1);
  set_logo.exec();
  set_logo.param("L") = Value::blob({'n', 'o', 't', ' ', 'a', ' ', 'b', 'm', 'p'});
  set_logo.param("E") = Value::int32(3);
  set_logo.exec();

  // LogotipoEmpresa reads the logo of the company bound in the session through this package call,
  // so each case binds before reading.
  Query bind(c_, {"BEGIN TORVA.PKG_TORVA.SET_EMPRESA(:empresa); END;"});
  // A logo that cannot be decoded (3) and an unknown company (99) both read as no logo.
  const std::pair<int, bool> cases[] = {{1, true}, {2, false}, {3, false}, {99, false}};
  for (const auto& [company, has_logo] : cases) {
    SCOPED_TRACE(company);
    bind.param("empresa") = Value::float64(company);
    bind.exec();
    const auto logo = LogotipoEmpresa(c_);
    EXPECT_EQ(logo.has_value(), has_logo);
    if (logo) {
      EXPECT_GT(logo->width, 0);
    }
  }
  // A logo as wide as a poster is kept as large as the box needs.
  bind.param("empresa") = Value::float64(1);
  bind.exec();
  // Fitted into a 30x30 box, the logo comes out 30 wide and 10 high, so it is scaled to the box's
  // width with its height shrunk in proportion.
  const auto small = LogotipoEmpresa(c_, {30, 30});
  ASSERT_TRUE(small);
  EXPECT_EQ(small->width, 30);
  EXPECT_EQ(small->height, 10);
}

// A database that fails while the logo is read is reported, never printed as a company without a
// logo: a damaged page under the logo, a refused logon, a library that has not started.
TEST_F(SharedRoutinesTest, ADatabaseFailureUnderTheLogoIsRaised) {
  run("INSERT INTO TORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Com logo')");
  std::vector<std::uint8_t> logo = draw_company_logo({200, 30, 30}, {250, 250, 250}).to_bmp();
  const std::string marker = "MARCA-NO-MEIO-DO-LOGOTIPO";
  // The marker goes two fifths into the bitmap so that it lies in an overflow page of the long
  // value, which is the kind of page damage_page_holding expects.
  std::copy(marker.begin(), marker.end(), logo.begin() + static_cast<long>(logo.size() * 2 / 5));
  Query set_logo(c_, {"UPDATE TORVA_FIS.EMPRESA SET LOGOTIPO = :L WHERE CODIGO_EMPRESA = 1"});
  set_logo.param("L") = Value::blob(logo);
  set_logo.exec();
  // The connection is closed before the file is damaged directly on disk; the bind below reopens
  // it.
  c_.close();
  ASSERT_TRUE(test::damage_page_holding(plant_.path, marker));
  Query bind(c_, {"BEGIN TORVA.PKG_TORVA.SET_EMPRESA(1); END;"});
  bind.exec();
  try {
    LogotipoEmpresa(c_);
    ADD_FAILURE() << "a damaged page read as no logo";
  } catch (const DatabaseError& error) {
    // SQLite's "malformed" text must reach the raised error rather than being swallowed.
    EXPECT_NE(std::string(error.what()).find("malformed"), std::string::npos) << error.what();
  }

  // A wrong password makes the logon fail, which must also raise DatabaseError.
  c_.set_param("Password", "wrong");
  EXPECT_THROW(LogotipoEmpresa(c_), DatabaseError);
  // Without a connection argument the call relies on a library that has not been started, which is
  // a logic_error.
  EXPECT_THROW(LogotipoEmpresa(), std::logic_error);
}

}  // namespace
}  // namespace calha
