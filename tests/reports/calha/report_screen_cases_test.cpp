// The report action on a small day, as the screen sets it up: the origin lines (none, blank,
// blanks around a code, a code twice), the lot, the situation; the rows with their lot and overall
// totals, the label-code counts, the animal without a document, the animal of a purchase order
// with two receipts, and each lot footer's reasons refreshed for its own lot.
#include <gtest/gtest.h>

#include <optional>

#include "data/query.h"
#include "tests/reports/calha/report_screen_fakes.h"

namespace calha {
namespace {

using test::BasicPlant;
using test::Id;
using test::OptionalText;
using test::ReportQueryFixture;
using test::ScreenUnderTest;
using test::Texts;

// Lot 1 (UE): A1 eligible without document; A2 not eligible with a bruise; A3 eligible with a
// bruise; A4 not eligible for an identification reason ("DIF" label), without anomaly. Lot 2
// (CN), whose purchase order has two receipts with a transit permit each: B1 eligible, also
// with the "DIF" reason. Lot 3 (MI) has no traceability classification and is never listed.
class ReportScreenCases : public ::testing::Test {
 protected:
  ReportScreenCases() : ui_(fx_.connection()) {
    const BasicPlant plant = fx_.basic_plant();
    fx_.reason({.sigla = "CT", .codigo = 7, .descricao = "Contusão"});
    fx_.reason({.sigla = "DF",
                .codigo = 30,
                .descricao = "Divergência de identificação",
                .sigla_etiqueta = "DIF",
                .visib_calha = 0});
    fx_.destination_reason(plant.destination, "CT");
    const Id cn = fx_.destination("CN", "China", "SISBOV");
    const Id mi = fx_.destination("MI", "Mercado Interno", std::nullopt, "I");
    fx_.destination_reason(cn, "CT");

    const Id lot1 = fx_.basic_lot(plant, 1);
    const Id purchase = fx_.order({.line = plant.line, .owner = plant.owner, .farm = plant.farm});
    fx_.gta(fx_.receipt(purchase));
    fx_.gta(fx_.receipt(purchase));
    const Id lot2 = fx_.lot({.order = purchase, .sequencia = 2, .destination = cn});
    const Id lot3 = fx_.basic_lot(plant, 3, mi);
    const struct {
      Id lot;
      const char* brinco;
      const char* resultado;
      OptionalText motivo;
      bool bruise;
      bool document;
    } animals[] = {
        {lot1, "A1", "EX", std::nullopt, false, false},
        {lot1, "A2", "NE", "CT", true, true},
        {lot1, "A3", "EX", std::nullopt, true, true},
        {lot1, "A4", "NE", "DF", false, true},
        {lot2, "B1", "EX", "DF", false, true},
        {lot3, "C1", "EX", std::nullopt, false, true},
    };
    int place = 0;
    for (const auto& a : animals) {
      ++place;
      std::optional<Id> dia;
      if (a.document) dia = fx_.dia({.numero = "000" + std::to_string(place)});
      const Id animal = fx_.basic_animal(plant, {.lot = a.lot,
                                                 .sequencia_abate = place,
                                                 .resultado = a.resultado,
                                                 .motivo = a.motivo,
                                                 .dia = dia,
                                                 .brinco = a.brinco});
      if (a.bruise) fx_.anomaly(animal, "CT");
    }
    lots_ = {lot1, lot2};

    screen().FormShow();
    screen().controls().data_abate = test::slaughter_day();
    screen().cxDateEditDataAbateExit();
    ui_.output.columns = {"BRINCO",         "SEQUENCIA",          "DIA",        "SITUACAO",
                          "TOTAL_CONFORME", "TOTAL_NAO_CONFORME", "TOTAL_GERAL"};
  }

  TF_RRastreabilidade_CalhaSangria& screen() { return ui_.screen; }

  ReportQueryFixture fx_;
  ScreenUnderTest ui_;
  std::vector<Id> lots_;
};

TEST_F(ReportScreenCases, OriginsLotAndSituationAsTheScreenSetsThem) {
  const Texts lot1 = {"A1|1|S/DIA|Conforme|2|2|5", "A2|1|2|Não Conforme|2|2|5",
                      "A3|1|3|Não Conforme|2|2|5", "A4|1|4|Conforme|2|2|5"};
  const struct {
    const char* what;
    Texts destinos;
    int lote;
    int situacao;
    Texts rows;
    const char* lista;
    int filtrar;
  } cases[] = {
      {"no origin",
       {},
       0,
       2,
       {lot1[0], lot1[1], lot1[2], lot1[3], "B1|2|5|Conforme|1|0|5"},
       "< Todas >",
       0},
      {"one origin", {"CN"}, 0, 2, {"B1|2|5|Conforme|1|0|1"}, "CN", 1},
      {"blank lines ignored",
       {"", " \t", "UE"},
       0,
       2,
       {"A1|1|S/DIA|Conforme|2|2|4", "A2|1|2|Não Conforme|2|2|4", "A3|1|3|Não Conforme|2|2|4",
        "A4|1|4|Conforme|2|2|4"},
       "UE",
       1},
      {"blanks around a code kept, matching nothing", {" UE "}, 0, 2, {}, " UE ", 1},
      {"a code twice filters once", {"CN", "CN"}, 0, 2, {"B1|2|5|Conforme|1|0|1"}, "CN, CN", 1},
      {"two codes", {"UE", "CN"}, 2, 2, {"B1|2|5|Conforme|1|0|1"}, "UE, CN", 1},
      {"only blank lines",
       {" "},
       0,
       2,
       {lot1[0], lot1[1], lot1[2], lot1[3], "B1|2|5|Conforme|1|0|5"},
       "< Todas >",
       0},
      {"lot 2", {}, 2, 2, {"B1|2|5|Conforme|1|0|1"}, "< Todas >", 0},
      {"a lot of no line", {}, 9, 2, {}, "< Todas >", 0},
      // Situation on the classification result; the printed situation follows the anomalies.
      {"conforme",
       {},
       0,
       0,
       {"A1|1|S/DIA|Conforme|1|1|3", "A3|1|3|Não Conforme|1|1|3", "B1|2|5|Conforme|1|0|3"},
       "< Todas >",
       0},
      {"não conforme",
       {},
       0,
       1,
       {"A2|1|2|Não Conforme|1|1|2", "A4|1|4|Conforme|1|1|2"},
       "< Todas >",
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    screen().controls().destinos = c.destinos;
    screen().controls().lote = Value::int64(c.lote);
    screen().controls().situacao = c.situacao;
    screen().B_Imprime.Click();
    EXPECT_EQ(ui_.output.rows, c.rows);
    EXPECT_EQ(ui_.output.lista, c.lista);
    EXPECT_EQ(screen().filtrarProcedencia(), c.filtrar);
    // Every non-blank line goes to the key-list table as typed, blanks and repeats included.
    DataSet keys = Query(fx_.connection(), {"SELECT CARACTER FROM TORVA.CLAUSULA_IN "
                                            "WHERE CHAVE = 3 ORDER BY ROWID"})
                       .open();
    Texts typed;
    for (const auto& line : c.destinos)
      if (line.find_first_not_of(" \t") != std::string::npos) typed.push_back(line);
    EXPECT_EQ(test::column_texts(keys, "CARACTER"), typed);
  }
}

// Each run starts from the saved text: the situation's condition never piles up on the last one.
TEST_F(ReportScreenCases, SituationsInARowEachGiveTheirOwnRows) {
  ui_.output.columns = {"BRINCO"};
  const std::pair<int, Texts> runs[] = {{0, {"A1", "A3", "B1"}},
                                        {1, {"A2", "A4"}},
                                        {2, {"A1", "A2", "A3", "A4", "B1"}},
                                        {0, {"A1", "A3", "B1"}}};
  for (const auto& [situacao, brincos] : runs) {
    SCOPED_TRACE(situacao);
    screen().controls().situacao = situacao;
    screen().B_Visualiza.Click();
    EXPECT_EQ(ui_.output.rows, brincos);
  }
}

TEST_F(ReportScreenCases, LabelCodeCountsOfTheLotAndTheResult) {
  ui_.output.columns = {"BRINCO", "DIF", "GERAL_DIF"};
  screen().B_Imprime.Click();
  EXPECT_EQ(ui_.output.rows, (Texts{"A1|0|0", "A2|0|0", "A3|0|0", "A4|1|2", "B1|1|2"}));
}

// The footer of each lot reads the reasons of that lot, on the screen's date and situation.
TEST_F(ReportScreenCases, EachLotFooterRefreshesTheReasonsOfItsLot) {
  const std::pair<int, std::vector<std::pair<Id, Texts>>> runs[] = {
      {2, {{lots_[0], {"   7 - Contusão|2"}}, {lots_[1], {}}}},
      {0, {{lots_[0], {"   7 - Contusão|1"}}, {lots_[1], {}}}},
      {1, {{lots_[0], {"   7 - Contusão|1"}}}},
  };
  for (const auto& [situacao, legendas] : runs) {
    SCOPED_TRACE(situacao);
    screen().controls().situacao = situacao;
    screen().B_Visualiza.Click();
    EXPECT_EQ(ui_.output.legendas, legendas);
  }
}

}  // namespace
}  // namespace calha
