// The four queries on a generated day of 1,200 animals: believable results, checked against
// counts read straight from the SQLite tables (without the Oracle dialect) and against each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "plantdb/plant_database.h"
#include "plantdb/sqlite_statement.h"
#include "tests/reports/calha/report_query_fixture.h"
#include "tests/support/listed_animals.h"

namespace calha {
namespace {

using test::Id;
using test::ReportQueryFixture;

// Each test gets its own fixture on a generated day of 1,200 animals, plus a second connection to
// the same plant database, so expected numbers come from plain SQL rather than from the report
// queries under test.
class GeneratedDay : public ::testing::Test {
 protected:
  // raw_ is assigned in the body, after fx_ has generated the plant file whose path it opens.
  GeneratedDay() : fx_("", SampleDayOptions{test::slaughter_day(), 1200, 1}) {
    raw_ = open_plant_database(fx_.plant().path);
  }

  // Runs sql unbound on the raw connection and collects the first column of every row as an
  // integer, in the order the statement returns them.
  std::vector<std::int64_t> raw_numbers(const char* sql) {
    SqliteStatement statement(raw_.get(), sql);
    std::vector<std::int64_t> numbers;
    while (statement.step()) numbers.push_back(statement.column_int(0));
    return numbers;
  }

  // Reason -> count of a lot's footer.
  std::map<std::string, std::int64_t> legenda(Id lot, int situacao) {
    DataSet d = fx_.legenda(lot, situacao);
    std::map<std::string, std::int64_t> counts;
    // empty() is checked before eof() so a footer with no rows adds nothing; rows repeating a
    // MOTIVO have their QTDE summed into one entry.
    for (d.first(); !d.empty() && !d.eof(); d.next())
      counts[d.field("MOTIVO").as_text()] += d.field("QTDE").as_int64();
    return counts;
  }

  ReportQueryFixture fx_;
  SqliteConnection raw_;
};

// Every company with an active slaughter line ('M') must, once bound, get all such lines, not only
// its own, with its own ranked first.
TEST_F(GeneratedDay, LineListHasEveryActiveSlaughterLineTheBoundCompanysFirst) {
  const auto companies = raw_numbers(
      R"(SELECT DISTINCT CODIGO_EMPRESA FROM "TORVA_PCP.LINHA_PRODUCAO"
          WHERE ATIVA = 1 AND TIPO_PROCESSO = 'M' ORDER BY 1)");
  const auto lines = raw_numbers(
      R"(SELECT ID_LINHA_PRODUCAO FROM "TORVA_PCP.LINHA_PRODUCAO"
          WHERE ATIVA = 1 AND TIPO_PROCESSO = 'M' ORDER BY 1)");
  // At least two companies are needed so that some lines belong to another company and must come
  // after the bound one's.
  ASSERT_GE(companies.size(), 2u);
  for (const std::int64_t company : companies) {
    SCOPED_TRACE(company);
    fx_.bind_company(static_cast<int>(company));
    DataSet d = fx_.linhas();
    auto ids = test::column_numbers(d, "ID_LINHA_PRODUCAO");
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, lines);

    std::vector<std::pair<std::int64_t, std::string>> keys;  // (CAMPO_ORDEM, DESCRICAO)
    for (d.first(); !d.eof(); d.next()) {
      const std::int64_t group = d.field("CAMPO_ORDEM").as_int64();
      // CAMPO_ORDEM is 1 exactly on the bound company's lines, so sorting by (CAMPO_ORDEM,
      // DESCRICAO) puts them ahead of the rest.
      EXPECT_EQ(group == 1, d.field("CODIGO_EMPRESA").as_int64() == company);
      keys.emplace_back(group, d.field("DESCRICAO").as_text());
    }
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    // keys is not empty here, since ids matched lines and lines has at least one entry for each
    // company found.
    EXPECT_EQ(keys.front().first, 1);
  }
}

TEST_F(GeneratedDay, LotListStartsWithAllLotsThenTheCompanysLotsInNumberOrder) {
  const auto companies = raw_numbers(
      R"(SELECT DISTINCT o.CODIGO_EMPRESA FROM "TORVA_PEC.LOTE_ABATE" l
           JOIN "TORVA_PEC.ORDEM_COMPRA_GADO" o ON o.ID_ORDEM_COMPRA_GADO = l.ID_ORDEM_COMPRA_GADO
          ORDER BY 1)");
  ASSERT_FALSE(companies.empty());
  for (const std::int64_t company : companies) {
    SCOPED_TRACE(company);
    DataSet d = fx_.lotes(static_cast<int>(company));
    ASSERT_GE(d.record_count(), 2u);
    d.first();
    EXPECT_EQ(d.field("SEQUENCIA").as_int64(), 0);
    EXPECT_EQ(d.field("PROPRIEDADE_RURAL").as_text(), "< Todos >");
    // The comma expression advances before testing eof, so the loop starts on the second row; for
    // example, the third row must carry SEQUENCIA 2 and text beginning "( 2 )".
    for (std::int64_t expected = 1; d.next(), !d.eof(); ++expected) {
      EXPECT_EQ(d.field("SEQUENCIA").as_int64(), expected);
      EXPECT_EQ(
          d.field("PROPRIEDADE_RURAL").as_text().rfind("( " + std::to_string(expected) + " )", 0),
          0u);
    }
  }
}

TEST_F(GeneratedDay, ReportListsEachAnimalOnceWithConsistentTotals) {
  const auto lines = raw_numbers(
      R"(SELECT ID_LINHA_PRODUCAO FROM "TORVA_PCP.LINHA_PRODUCAO" WHERE ATIVA = 1 AND TIPO_PROCESSO = 'M')");
  std::size_t listed = 0;
  for (const std::int64_t line : lines) {
    SCOPED_TRACE(line);
    SqliteStatement expected(raw_.get(), test::kListedAnimalsSql);
    // Parameter 1 is the line and 2 the slaughter day's day count; its first column is the
    // expected row count, its second the non-conforming count.
    expected.bind_int(1, line).bind_real(2, test::slaughter_day().days());
    ASSERT_TRUE(expected.step());

    DataSet all = fx_.relatorio({.linha = line});
    EXPECT_EQ(static_cast<std::int64_t>(all.record_count()), expected.column_int(0));
    listed += all.record_count();
    if (all.empty()) continue;

    std::set<std::int64_t> places;
    std::vector<std::pair<std::int64_t, std::int64_t>> order;  // (SEQUENCIA, SEQUENCIA_ABATE)
    // Keyed by lot: first counts conforming rows, second the others, to be compared with the
    // totals every row repeats.
    std::map<std::int64_t, std::pair<std::int64_t, std::int64_t>> lot_counts;  // conforming, not
    std::int64_t non_conforming = 0;
    for (all.first(); !all.eof(); all.next()) {
      places.insert(all.field("SEQUENCIA_ABATE").as_int64());
      order.emplace_back(all.field("SEQUENCIA").as_int64(),
                         all.field("SEQUENCIA_ABATE").as_int64());
      const bool conforming = all.field("SITUACAO").as_text() == "Conforme";
      auto& counts = lot_counts[all.field("ID_LOTE_ABATE").as_int64()];
      (conforming ? counts.first : counts.second) += 1;
      non_conforming += conforming ? 0 : 1;
    }
    // The set only matches the row count when no SEQUENCIA_ABATE appears twice.
    EXPECT_EQ(places.size(), all.record_count()) << "a place in the slaughter order repeats";
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    EXPECT_EQ(non_conforming, expected.column_int(1));

    const auto rows = static_cast<std::int64_t>(all.record_count());
    for (all.first(); !all.eof(); all.next()) {
      const auto& counts = lot_counts[all.field("ID_LOTE_ABATE").as_int64()];
      EXPECT_EQ(all.field("TOTAL_CONFORME").as_int64(), counts.first);
      EXPECT_EQ(all.field("TOTAL_NAO_CONFORME").as_int64(), counts.second);
      // Day totals are per line: 10 rows with 3 non-conforming must show 7, 3 and 10 on every row.
      EXPECT_EQ(all.field("TOTAL_GERAL_CONFORME").as_int64(), rows - non_conforming);
      EXPECT_EQ(all.field("TOTAL_GERAL_NAO_CONFORME").as_int64(), non_conforming);
      EXPECT_EQ(all.field("TOTAL_GERAL").as_int64(), rows);
    }
    // Every generated animal has a classification result, so the two narrowed runs split the day.
    EXPECT_EQ(fx_.relatorio({.linha = line, .situacao = 0}).record_count() +
                  fx_.relatorio({.linha = line, .situacao = 1}).record_count(),
              all.record_count());
  }
  // Across all lines, more than half of the 1,200 animals must be listed.
  EXPECT_GT(listed, 600u);
}

// For each lot whose footer with situacao 2 lists reasons, the footers for 0 and 1, summed reason
// by reason, must equal it.
TEST_F(GeneratedDay, ReasonCountsOfTheLotFooters) {
  const auto lots = raw_numbers(R"(SELECT ID_LOTE_ABATE FROM "TORVA_PEC.LOTE_ABATE" ORDER BY 1)");
  int lots_with_reasons = 0;
  for (const std::int64_t lot : lots) {
    SCOPED_TRACE(lot);
    const auto all = legenda(lot, 2);
    if (all.empty()) continue;
    ++lots_with_reasons;
    auto split = legenda(lot, 0);
    for (const auto& [reason, count] : legenda(lot, 1)) split[reason] += count;
    EXPECT_EQ(split, all);
    for (const auto& [reason, count] : all) {
      EXPECT_GT(count, 0);
      // Each reason is expected to have " - " right after its first four characters.
      EXPECT_EQ(reason.substr(4, 3), " - ") << reason;
    }
  }
  EXPECT_GT(lots_with_reasons, 0);
}

}  // namespace
}  // namespace calha
