// The four report queries through ODBC (the SQLite ODBC driver, the stand-in's extension loaded)
// and through the embedded driver, on one generated day of 2,000 animals: the same result sets,
// cell for cell and kind for kind, for every company, line, situation, origin filter and lot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plantdb/plant_database.h"
#include "plantdb/sqlite_statement.h"
#include "tests/reports/calha/report_query_fixture.h"
#include "tests/support/odbc_plant.h"

namespace calha {
namespace {

using test::Id;
using test::RelatorioParams;

class OdbcParity : public ::testing::Test {
 protected:
  // The constructor body runs after fx_ has generated the day, so the ODBC connection and the raw
  // SQLite handle both open a plant file that already holds the 2,000 animals.
  OdbcParity() : fx_("", SampleDayOptions{test::slaughter_day(), 2000, 11}) {
    test::configure_odbc(fx_.plant(), odbc_);
    raw_ = open_plant_database(fx_.plant().path);
  }

  // Reads the first column of each row through the raw handle, outside both drivers under test, so
  // the lists that drive the loops below come from neither of them.
  std::vector<std::int64_t> numbers(const char* sql) {
    SqliteStatement statement(raw_.get(), sql);
    std::vector<std::int64_t> out;
    while (statement.step()) out.push_back(statement.column_int(0));
    return out;
  }

  // Same as numbers, read as text; a null cell reads as the empty string.
  std::vector<std::string> texts(const char* sql) {
    SqliteStatement statement(raw_.get(), sql);
    std::vector<std::string> out;
    while (statement.step()) out.push_back(statement.column_text(0).value_or(""));
    return out;
  }

  // Answers the number of rows compared.
  std::size_t expect_same(DataSet embedded, DataSet odbc) {
    // A column-count mismatch ends the comparison at once and answers 0, since the cells could not
    // be paired.
    EXPECT_EQ(odbc.field_count(), embedded.field_count());
    if (odbc.field_count() != embedded.field_count()) return 0;
    for (std::size_t c = 0; c < embedded.field_count(); ++c) {
      EXPECT_EQ(odbc.column(c).name, embedded.column(c).name);
      EXPECT_STREQ(Value::kind_name(odbc.column(c).kind), Value::kind_name(embedded.column(c).kind))
          << embedded.column(c).name;
    }
    EXPECT_EQ(odbc.record_count(), embedded.record_count());
    // Unequal row counts also answer 0, and so do two empty sets, so empty results add nothing to
    // the total checked at the end.
    if (odbc.record_count() != embedded.record_count() || embedded.empty()) return 0;
    std::size_t row = 0;
    // Both cursors move together. The first cell that differs is reported with its row, column,
    // kinds and texts, and it ends the comparison, so each result set gives at most one failure.
    for (embedded.first(), odbc.first(); !embedded.eof(); embedded.next(), odbc.next(), ++row) {
      for (std::size_t c = 0; c < embedded.field_count(); ++c) {
        const Value &a = embedded.field(c), &b = odbc.field(c);
        if (a == b) continue;
        ADD_FAILURE() << "row " << row << ", " << embedded.column(c).name << ": embedded "
                      << Value::kind_name(a.kind()) << " " << test::text_of(a) << ", ODBC "
                      << Value::kind_name(b.kind()) << " " << test::text_of(b);
        return row;
      }
    }
    return row;
  }

  test::ReportQueryFixture fx_;
  Connection odbc_;
  SqliteConnection raw_;
};

TEST_F(OdbcParity, TheFourReportQueriesGiveTheSameResultsThroughEitherDriver) {
  Connection& embedded = fx_.connection();
  std::size_t rows = 0;

  // Companies come from the raw database. Both connections are bound to the same company before
  // the line lists, whose grouping depends on the bound company.
  for (const std::int64_t company :
       numbers(R"(SELECT CODIGO_EMPRESA FROM "TORVA_FIS.EMPRESA" ORDER BY 1)")) {
    SCOPED_TRACE("company " + std::to_string(company));
    test::bind_company(embedded, static_cast<int>(company));
    test::bind_company(odbc_, static_cast<int>(company));
    rows += expect_same(test::linhas(embedded), test::linhas(odbc_));
    rows += expect_same(test::lotes(embedded, static_cast<int>(company)),
                        test::lotes(odbc_, static_cast<int>(company)));
  }

  // The origin filter reads the key-list rows each connection wrote for itself.
  const auto siglas = texts(R"(SELECT SIGLA FROM "TORVA_PEC.DESTINO_ABATE" ORDER BY 1 LIMIT 2)");
  ASSERT_EQ(siglas.size(), 2u);
  test::origins(embedded, siglas);
  test::origins(odbc_, siglas);
  // Each active slaughter line runs under 3 situations, 2 filter settings and 2 lot choices (all
  // lots, or lot 1): twelve report runs per line.
  for (const std::int64_t line : numbers(R"(SELECT ID_LINHA_PRODUCAO FROM "TORVA_PCP.LINHA_PRODUCAO"
                                            WHERE ATIVA = 1 AND TIPO_PROCESSO = 'M' ORDER BY 1)"))
    for (const int situacao : {0, 1, 2})
      for (const int filtrar : {0, 1})
        for (const int sequencia : {0, 1}) {
          const RelatorioParams params{.linha = line,
                                       .situacao = situacao,
                                       .sequencia = sequencia,
                                       .filtrar_procedencia = filtrar};
          SCOPED_TRACE("line " + std::to_string(line) + " situation " + std::to_string(situacao) +
                       " filter " + std::to_string(filtrar) + " lot " + std::to_string(sequencia));
          rows += expect_same(test::relatorio(embedded, params), test::relatorio(odbc_, params));
        }

  // Every lot of the day, of any company, gets its legend under each of the three situations.
  for (const Id lot : numbers(R"(SELECT ID_LOTE_ABATE FROM "TORVA_PEC.LOTE_ABATE" ORDER BY 1)"))
    for (const int situacao : {0, 1, 2}) {
      SCOPED_TRACE("lot " + std::to_string(lot) + " situation " + std::to_string(situacao));
      rows +=
          expect_same(test::legenda(embedded, lot, situacao), test::legenda(odbc_, lot, situacao));
    }
  EXPECT_GT(rows, 4000u);  // the comparison saw the day twice over, not empty results
}

}  // namespace
}  // namespace calha
