// The report query on small hand-made plant databases: which animals it lists (required and
// optional joins, the receipt and permit repeats folded away, the lot, origin and situation
// filters), what each column reads, the sort, and the counts repeated on every row.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/reports/calha/report_query_fixture.h"

namespace calha {
namespace {

using test::AnimalRow;
using test::BasicPlant;
using test::Id;
using test::ReportQueryFixture;
using Texts = std::vector<std::string>;
using Numbers = std::vector<std::int64_t>;

// A reason recorded at the bleeding trough: an anomaly of it makes the animal "Não Conforme".
void add_trough_reason(ReportQueryFixture& fx) {
  // No visibility fields are set here, unlike in the legend tests; the cases below expect a CT
  // anomaly to print as code 7 in ANOMALIAS.
  fx.reason({.sigla = "CT", .codigo = 7, .descricao = "Contusão"});
}

// One animal with every optional part present, checked column by column; the names, town and
// inspection texts come from the basic plant and the line's own SIF and place.
TEST(RelatorioQuery, OneAnimalReadsColumnByColumn) {
  ReportQueryFixture fx;
  const BasicPlant plant = fx.basic_plant();
  const Id order = fx.order(
      {.line = plant.line, .owner = plant.owner, .rancher = plant.rancher, .farm = plant.farm});
  // Without this receipt the lot would not be listed; see the listing cases below.
  fx.receipt(order);
  const Id lot = fx.lot(
      {.order = order, .sequencia = 3, .destination = plant.destination, .numero_lote = 1003});
  // Sex F reads FEMEA. No document reads S/DIA with a null ID_DIA. Result EX gives CLAS UE, and
  // the filter text reads Todas, as situation 2 gives it.
  fx.basic_animal(plant, {.lot = lot, .sequencia_abate = 17, .sexo = "F", .brinco = "BR-0042"});

  DataSet d = fx.relatorio({.linha = plant.line});
  ASSERT_EQ(d.record_count(), 1u);
  const std::pair<const char*, std::string> expected[] = {
      {"PROPRIEDADE_RURAL", "Fazenda Boa Vista - Araçatuba/SP"},
      {"PECUARISTA", "João da Silva"},
      {"ANOMALIAS", "(null)"},
      {"ID_LOTE_ABATE", std::to_string(lot)},
      {"SEQUENCIA_COLUNA", "17"},
      {"ID_ORDEM_COMPRA_GADO", std::to_string(order)},
      {"SEQUENCIA", "3"},
      {"NUMERO_LOTE", "1003"},
      {"ID_DIA", "(null)"},
      {"SITUACAO_IDADE", "12 a 24 meses"},
      {"SITUACAO_SEXO", "FEMEA"},
      {"SITUACAO_RACA", "Nelore"},
      {"CLAS", "UE"},
      {"BRINCO", "BR-0042"},
      {"DIA", "S/DIA"},
      {"RESULTADO_CLASSIFICACAO", "EX"},
      {"MOTIVO_DESCLASSIFICACAO", "(null)"},
      {"DESCRICAO", "(null)"},
      {"SIGLA_ETIQUETA", "(null)"},
      {"SEQUENCIA_ABATE", "17"},
      {"ID_LINHA_PRODUCAO", std::to_string(plant.line)},
      {"DESCRICAO_LINHA_PRODUCAO", "Abate Bovinos"},
      {"DESCRICAO_MOTIVO_DIA", "(null)"},
      {"SIGLA_ETIQUETA_DIA", "(null)"},
      {"DESTINO", "(UE) União Europeia"},
      {"SIF", "Serviço de Inspeção Federal - 2500 - Unidade Barretos"},
      {"SITUACAO", "Conforme"},
      {"CONFORME", "1"},
      {"NAO_CONFORME", "0"},
      {"DIF", "0"},
      {"GERAL_CONFORME", "1"},
      {"GERAL_NAO_CONFORME", "0"},
      {"GERAL_DIF", "0"},
      {"SITUACAO_FILTRO", "Todas"},
      {"USUARIO", "CALHA"},
      {"TOTAL_CONFORME", "1"},
      {"TOTAL_NAO_CONFORME", "0"},
      {"TOTAL_GERAL_CONFORME", "1"},
      {"TOTAL_GERAL_NAO_CONFORME", "0"},
      {"TOTAL_GERAL", "1"},
      {"FILTROLOTE", "< Todos >"},
  };
  for (const auto& [column, text] : expected)
    EXPECT_EQ(test::text_of(d.field(column)), text) << column;
  // The echoed slaughter date compares as the day count that the fixture's slaughter day holds.
  EXPECT_EQ(d.field("P_DATA_ABATE").as_double(), test::slaughter_day().days());
}

// The page header prints the echoed date with a date format, as Oracle answers a DATE for it.
TEST(RelatorioQuery, EchoedSlaughterDateIsADate) {
  ReportQueryFixture fx;
  const BasicPlant plant = fx.basic_plant();
  fx.basic_animal(plant, {.lot = fx.basic_lot(plant, 1)});
  DataSet d = fx.relatorio({.linha = plant.line});
  ASSERT_EQ(d.record_count(), 1u);
  EXPECT_EQ(d.column(*d.field_index("P_DATA_ABATE")).kind, Value::Kind::DateTime);
  EXPECT_EQ(d.field("P_DATA_ABATE"), Value::date_time(test::slaughter_day()));
}

// Farm and rancher texts are cut at 200 characters, not bytes.
TEST(RelatorioQuery, LotTextsAreCutAtTwoHundredCharacters) {
  // Worked case: 195 "ã" are 390 bytes but only 195 characters. Adding " - Araçatuba/SP" makes 210
  // characters, which cut to 200 end in " - Ar". The rancher's 205 characters keep five of the ten
  // "é".
  ReportQueryFixture fx;
  const BasicPlant plant = fx.basic_plant();
  std::string long_name;
  for (int i = 0; i < 195; ++i) long_name += "ã";
  const Id farm = fx.farm(long_name, plant.owner, fx.town("Araçatuba", "SP"));
  const Id rancher = fx.entity(long_name + "éééééééééé");
  const Id order =
      fx.order({.line = plant.line, .owner = plant.owner, .rancher = rancher, .farm = farm});
  fx.receipt(order);
  fx.basic_animal(plant, {.lot = fx.lot({.order = order, .destination = plant.destination})});

  DataSet d = fx.relatorio({.linha = plant.line});
  ASSERT_EQ(d.record_count(), 1u);
  EXPECT_EQ(d.field("PROPRIEDADE_RURAL").as_text(), long_name + " - Ar");
  EXPECT_EQ(d.field("PECUARISTA").as_text(), long_name + "ééééé");
}

// The lot and the animal sit on the day before. Only the report for that day finds the animal, and
// the lot list for the default day holds just the all-lots row.
TEST(RelatorioQuery, ADayWithoutSlaughterListsNothingAndOnlyTheAllLotsRow) {
  ReportQueryFixture fx;
  const BasicPlant plant = fx.basic_plant();
  const DateTime day_before(test::slaughter_day().days() - 1);
  const Id order = fx.order({.line = plant.line, .owner = plant.owner, .farm = plant.farm});
  fx.receipt(order);
  const Id lot = fx.lot({.order = order, .destination = plant.destination, .data = day_before});
  fx.basic_animal(plant, {.lot = lot, .data = day_before});

  EXPECT_EQ(fx.relatorio({.linha = plant.line, .data = day_before}).record_count(), 1u);
  EXPECT_EQ(fx.relatorio({.linha = plant.line}).record_count(), 0u);
  DataSet lots = fx.lotes(plant.company);
  EXPECT_EQ(test::row_texts(lots, {"SEQUENCIA", "PROPRIEDADE_RURAL"}), Texts{"0|< Todos >"});
}

// Each case changes one thing of a complete animal of the basic plant and says whether the
// animal is still listed.
struct ListingCase {
  // Printed by SCOPED_TRACE when the case fails.
  const char* name;
  // Adds the animal, and whatever it needs, to a fixture that already holds the basic plant.
  std::function<void(ReportQueryFixture&, const BasicPlant&)> add;
  // Whether the report for the plant's line should have exactly one row.
  bool listed;
};

TEST(RelatorioQuery, RequiredAndOptionalJoinsDecideWhoIsListed) {
  // The lot of the complete animal, the first case, which is listed; the other cases change one
  // thing against it.
  const auto complete_lot = [](ReportQueryFixture& fx, const BasicPlant& plant) {
    return fx.basic_lot(plant, 1);
  };
  // The outcomes mark the joins. Age class, the day, the line, the receipt, the lot's destination
  // and its traceability classification are required; breed, owner, rancher and farm are optional.
  const ListingCase cases[] = {
      {"complete animal",
       [&](auto& fx, const auto& p) { fx.basic_animal(p, {.lot = complete_lot(fx, p)}); }, true},
      {"no age class",
       [&](auto& fx, const auto& p) { fx.animal({.lot = complete_lot(fx, p), .raca = p.breed}); },
       false},
      {"no breed",
       [&](auto& fx, const auto& p) { fx.animal({.lot = complete_lot(fx, p), .idade = p.age}); },
       true},
      {"slaughtered on another day",
       [&](auto& fx, const auto& p) {
         fx.basic_animal(
             p, {.lot = complete_lot(fx, p), .data = DateTime(test::slaughter_day().days() + 1)});
       },
       false},
      {"lot of another line of the company",
       [](auto& fx, const auto& p) {
         // A second line of the same company; the report asks for the basic line, so this lot
         // falls outside it.
         const Id other = fx.line({.descricao = "Abate Novilhas"});
         const Id order = fx.order({.line = other, .owner = p.owner, .farm = p.farm});
         fx.receipt(order);
         fx.basic_animal(p, {.lot = fx.lot({.order = order, .destination = p.destination})});
       },
       false},
      {"purchase order without a cattle receipt",
       [](auto& fx, const auto& p) {
         const Id order = fx.order({.line = p.line, .owner = p.owner, .farm = p.farm});
         fx.basic_animal(p, {.lot = fx.lot({.order = order, .destination = p.destination})});
       },
       false},
      {"purchase order without owner, rancher or farm",
       [](auto& fx, const auto& p) {
         const Id order = fx.order({.line = p.line});
         fx.receipt(order);
         fx.basic_animal(p, {.lot = fx.lot({.order = order, .destination = p.destination})});
       },
       true},
      {"lot without destination",
       [](auto& fx, const auto& p) {
         const Id order = fx.order({.line = p.line, .owner = p.owner, .farm = p.farm});
         fx.receipt(order);
         fx.basic_animal(p, {.lot = fx.lot({.order = order})});
       },
       false},
      {"destination without traceability classification",
       [](auto& fx, const auto& p) {
         // The third argument is left null, which the case name reads as no traceability
         // classification; such a destination's animals are not listed.
         const Id home = fx.destination("MI", "Mercado Interno", std::nullopt);
         fx.basic_animal(p, {.lot = fx.basic_lot(p, 1, home)});
       },
       false},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh fixture, built with the case index as text, so no case adds to
    // another's rows.
    ReportQueryFixture fx(std::to_string(index++));
    const BasicPlant plant = fx.basic_plant();
    c.add(fx, plant);
    EXPECT_EQ(fx.relatorio({.linha = plant.line}).record_count(), c.listed ? 1u : 0u);
  }
}

// The animal without a breed is still listed, with a null SITUACAO_RACA, and the rows follow
// slaughter order 1 then 2.
TEST(RelatorioQuery, AnAnimalWithoutBreedHasANullBreed) {
  ReportQueryFixture fx;
  const BasicPlant plant = fx.basic_plant();
  const Id lot = fx.basic_lot(plant, 1);
  fx.animal({.lot = lot, .sequencia_abate = 1, .idade = plant.age, .brinco = "SEM-RACA"});
  fx.basic_animal(plant, {.lot = lot, .sequencia_abate = 2, .brinco = "NELORE"});
  DataSet d = fx.relatorio({.linha = plant.line});
  EXPECT_EQ(test::row_texts(d, {"BRINCO", "SITUACAO_RACA"}),
            (Texts{"SEM-RACA|(null)", "NELORE|Nelore"}));
}

// The receipt and permit joins repeat an animal once per receipt and permit; the counts are taken
// after the repeats are folded away.
TEST(RelatorioQuery, ReceiptsAndPermitsDoNotRepeatAnimals) {
  // Each entry is one order's receipts, and each number the permits on that receipt: {0, 1, 2}
  // makes three receipts and three permits, yet each animal must still appear once.
  const std::vector<int> permits_per_receipt[] = {{0}, {1}, {2}, {0, 0}, {0, 1, 2}};
  int index = 0;
  for (const auto& receipts : permits_per_receipt) {
    SCOPED_TRACE(index);
    ReportQueryFixture fx(std::to_string(index++));
    const BasicPlant plant = fx.basic_plant();
    add_trough_reason(fx);
    const Id order = fx.order({.line = plant.line, .owner = plant.owner, .farm = plant.farm});
    for (int permits : receipts) {
      const Id receipt = fx.receipt(order);
      for (int i = 0; i < permits; ++i) fx.gta(receipt);
    }
    const Id lot = fx.lot({.order = order, .destination = plant.destination});
    fx.basic_animal(plant, {.lot = lot, .sequencia_abate = 1});
    // Animal 2 carries a CT anomaly, so the lot holds one conforming and one non-conforming
    // animal. Both rows must read totals 1, 1 and 2, however many receipt and permit rows there
    // are.
    fx.anomaly(fx.basic_animal(plant, {.lot = lot, .sequencia_abate = 2}), "CT");

    DataSet d = fx.relatorio({.linha = plant.line});
    EXPECT_EQ(test::column_numbers(d, "SEQUENCIA_COLUNA"), (Numbers{1, 2}));
    EXPECT_EQ(test::column_numbers(d, "TOTAL_CONFORME"), (Numbers{1, 1}));
    EXPECT_EQ(test::column_numbers(d, "TOTAL_NAO_CONFORME"), (Numbers{1, 1}));
    EXPECT_EQ(test::column_numbers(d, "TOTAL_GERAL"), (Numbers{2, 2}));
  }
}

TEST(RelatorioQuery, LotNumberZeroListsEveryLotSortedByLotThenSlaughterOrder) {
  ReportQueryFixture fx;
  const BasicPlant plant = fx.basic_plant();
  // Lots go in out of order and the line's slaughter order runs across them.
  const Id lot10 = fx.basic_lot(plant, 10);
  const Id lot2 = fx.basic_lot(plant, 2);
  const Id lot1 = fx.basic_lot(plant, 1);
  // With lot 0 the expected order is lot 1, then 2, then 10, and within each lot the slaughter
  // place. Lot 1 gives places 4 then 6, even though lot 10 holds places 1 and 2.
  const std::pair<Id, int> animals[] = {{lot10, 2}, {lot2, 5}, {lot1, 6},
                                        {lot10, 1}, {lot2, 3}, {lot1, 4}};
  for (const auto& [lot, place] : animals)
    fx.basic_animal(plant, {.lot = lot, .sequencia_abate = place});

  DataSet all = fx.relatorio({.linha = plant.line, .sequencia = 0});
  EXPECT_EQ(test::row_texts(all, {"SEQUENCIA", "SEQUENCIA_ABATE", "FILTROLOTE"}),
            (Texts{"1|4|< Todos >", "1|6|< Todos >", "2|3|< Todos >", "2|5|< Todos >",
                   "10|1|< Todos >", "10|2|< Todos >"}));

  // With one lot chosen, FILTROLOTE reads its sequence. Lot 7 does not exist and gives no rows.
  const std::pair<int, Texts> one_lot[] = {
      {2, {"2|3|2", "2|5|2"}}, {10, {"10|1|10", "10|2|10"}}, {7, {}}};
  for (const auto& [sequencia, rows] : one_lot) {
    SCOPED_TRACE(sequencia);
    DataSet d = fx.relatorio({.linha = plant.line, .sequencia = sequencia});
    EXPECT_EQ(test::row_texts(d, {"SEQUENCIA", "SEQUENCIA_ABATE", "FILTROLOTE"}), rows);
  }
}

TEST(RelatorioQuery, LotAndOverallTotalsStandOnEveryRow) {
  ReportQueryFixture fx;
  const BasicPlant plant = fx.basic_plant();
  add_trough_reason(fx);
  const Id mixed = fx.basic_lot(plant, 1);
  const Id conforming = fx.basic_lot(plant, 2);
  const Id non_conforming = fx.basic_lot(plant, 3);
  // Places 1 to 7: the mixed lot holds 1, 2 (anomaly) and 3, the conforming lot 4 and 5, the
  // non-conforming lot 6 and 7. So CONFORME on place 1 is 2 (places 1 and 3), NAO_CONFORME on
  // place 6 is 2, and GERAL_CONFORME is 4 over the result.
  const std::pair<Id, bool> animals[] = {
      {mixed, false},      {mixed, true},          {mixed, false},        {conforming, false},
      {conforming, false}, {non_conforming, true}, {non_conforming, true}};
  int place = 0;
  for (const auto& [lot, with_anomaly] : animals) {
    const Id animal = fx.basic_animal(plant, {.lot = lot, .sequencia_abate = ++place});
    if (with_anomaly) fx.anomaly(animal, "CT");
  }

  DataSet d = fx.relatorio({.linha = plant.line});
  EXPECT_EQ(test::column_texts(d, "SITUACAO"),
            (Texts{"Conforme", "Não Conforme", "Conforme", "Conforme", "Conforme", "Não Conforme",
                   "Não Conforme"}));
  // Counts of the row's own situation, 0 on the other rows.
  EXPECT_EQ(test::column_numbers(d, "CONFORME"), (Numbers{2, 0, 2, 2, 2, 0, 0}));
  EXPECT_EQ(test::column_numbers(d, "NAO_CONFORME"), (Numbers{0, 1, 0, 0, 0, 2, 2}));
  EXPECT_EQ(test::column_numbers(d, "GERAL_CONFORME"), (Numbers{4, 0, 4, 4, 4, 0, 0}));
  EXPECT_EQ(test::column_numbers(d, "GERAL_NAO_CONFORME"), (Numbers{0, 3, 0, 0, 0, 3, 3}));
  // The totals: the same on every row of a lot, and on every row of the result.
  EXPECT_EQ(test::column_numbers(d, "TOTAL_CONFORME"), (Numbers{2, 2, 2, 2, 2, 0, 0}));
  // Worked: 1 on the mixed lot's three rows, 0 on the conforming lot's, and 2 on the last lot's.
  EXPECT_EQ(test::column_numbers(d, "TOTAL_NAO_CONFORME"), (Numbers{1, 1, 1, 0, 0, 2, 2}));
  EXPECT_EQ(test::column_numbers(d, "TOTAL_GERAL_CONFORME"), Numbers(7, 4));
  EXPECT_EQ(test::column_numbers(d, "TOTAL_GERAL_NAO_CONFORME"), Numbers(7, 3));
  EXPECT_EQ(test::column_numbers(d, "TOTAL_GERAL"), Numbers(7, 7));
}

// The situation follows the anomalies shown at the bleeding trough: their reason codes in order of
// record, each once, the text cut at 40 characters.
TEST(RelatorioQuery, AnomalyTextDecidesTheSituation) {
  ReportQueryFixture fx;
  const BasicPlant plant = fx.basic_plant();
  add_trough_reason(fx);
  fx.reason({.sigla = "AB", .codigo = 12, .descricao = "Abscesso"});
  // IN is kept off the trough, so alone it leaves the animal Conforme, and beside CT only 7 is
  // printed.
  fx.reason(
      {.sigla = "IN", .codigo = 90, .descricao = "Interno", .visibilidade = "I", .visib_calha = 0});
  // Nine three-digit codes: each adds "1nn, ", five characters, so the 45 characters are cut to
  // 40. That keeps eight codes and the trailing comma and space.
  for (int code = 101; code <= 109; ++code)
    fx.reason({.sigla = "R" + std::to_string(code), .codigo = code, .descricao = "Motivo"});
  const Id lot = fx.basic_lot(plant, 1);

  // Each case is one animal, placed in slaughter order, so the expected rows line up with the
  // cases. {AB, CT} prints 12 before 7 because AB was recorded first, although its code is larger.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{}, "(null)|Conforme"},
      {{"CT"}, "7|Não Conforme"},
      {{"CT", "CT"}, "7|Não Conforme"},
      {{"AB", "CT"}, "12, 7|Não Conforme"},
      {{"IN"}, "(null)|Conforme"},
      {{"IN", "CT"}, "7|Não Conforme"},
      {{"R101", "R102", "R103", "R104", "R105", "R106", "R107", "R108", "R109"},
       "101, 102, 103, 104, 105, 106, 107, 108, |Não Conforme"},
  };
  Texts expected;
  int place = 0;
  for (const auto& [reasons, row] : cases) {
    const Id animal = fx.basic_animal(plant, {.lot = lot, .sequencia_abate = ++place});
    for (const auto& reason : reasons) fx.anomaly(animal, reason);
    expected.push_back(row);
  }
  DataSet d = fx.relatorio({.linha = plant.line});
  EXPECT_EQ(test::row_texts(d, {"ANOMALIAS", "SITUACAO"}), expected);
}

// The situation filter narrows on the classification result; the printed situation still follows
// the anomalies. A null result is neither "NE" nor anything else.
TEST(RelatorioQuery, SituationFilterNarrowsOnTheClassificationResult) {
  ReportQueryFixture fx;
  const BasicPlant plant = fx.basic_plant();
  add_trough_reason(fx);
  const Id lot = fx.basic_lot(plant, 1);
  // MI and the null result are the animals that are neither EX nor NE.
  const struct {
    const char* brinco;
    test::OptionalText resultado;
    bool with_anomaly;
  } animals[] = {{"EX", "EX", false},  {"EX+A", "EX", true}, {"NE", "NE", false},
                 {"NE+A", "NE", true}, {"MI", "MI", false},  {"NULO", std::nullopt, false}};
  int place = 0;
  for (const auto& a : animals) {
    const Id animal = fx.basic_animal(
        plant,
        {.lot = lot, .sequencia_abate = ++place, .resultado = a.resultado, .brinco = a.brinco});
    if (a.with_anomaly) fx.anomaly(animal, "CT");
  }

  // Worked: situation 0 keeps EX and MI, situation 1 keeps only NE, and situation 2 keeps all six,
  // the null result too. CLAS reads NE for an NE result and UE for any other, null included.
  // TOTAL_GERAL equals the row count.
  const struct {
    int situacao;
    Texts rows;  // BRINCO|SITUACAO|CLAS
    const char* filtro;
    std::int64_t total;
  } cases[] = {
      {0, {"EX|Conforme|UE", "EX+A|Não Conforme|UE", "MI|Conforme|UE"}, "Conforme", 3},
      {1, {"NE|Conforme|NE", "NE+A|Não Conforme|NE"}, "Não Conforme", 2},
      {2,
       {"EX|Conforme|UE", "EX+A|Não Conforme|UE", "NE|Conforme|NE", "NE+A|Não Conforme|NE",
        "MI|Conforme|UE", "NULO|Conforme|UE"},
       "Todas",
       6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.situacao);
    DataSet d = fx.relatorio({.linha = plant.line, .situacao = c.situacao});
    EXPECT_EQ(test::row_texts(d, {"BRINCO", "SITUACAO", "CLAS"}), c.rows);
    EXPECT_EQ(test::column_texts(d, "SITUACAO_FILTRO"), Texts(c.rows.size(), c.filtro));
    EXPECT_EQ(test::column_numbers(d, "TOTAL_GERAL"), Numbers(c.rows.size(), c.total));
  }
}

TEST(RelatorioQuery, OriginFilterKeepsLotsWhoseDestinationIsListedUnderKeyThree) {
  ReportQueryFixture fx;
  const BasicPlant plant = fx.basic_plant();
  // China has a traceability code and the home market has none, so lot 3 is never listed.
  // Filtering on MI alone gives no rows for that reason, not because MI is missing from the list.
  const Id china = fx.destination("CN", "China", "CHN");
  const Id home = fx.destination("MI", "Mercado Interno", std::nullopt);
  fx.basic_animal(plant, {.lot = fx.basic_lot(plant, 1), .sequencia_abate = 1});
  fx.basic_animal(plant, {.lot = fx.basic_lot(plant, 2, china), .sequencia_abate = 2});
  fx.basic_animal(plant, {.lot = fx.basic_lot(plant, 3, home), .sequencia_abate = 3});

  // With filtrar 0 the list is ignored, even when it holds UE. With 1, an empty list keeps
  // nothing, and matching is case-sensitive, so "ue" keeps nothing either.
  const struct {
    int filtrar;
    Texts origins;
    Numbers lots;
  } cases[] = {
      {0, {}, {1, 2}},           {1, {}, {}},     {1, {"UE"}, {1}},
      {1, {"UE", "CN"}, {1, 2}}, {1, {"MI"}, {}}, {1, {"MI", "CN"}, {2}},
      {0, {"UE"}, {1, 2}},       {1, {"ue"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.origins) + " filtrar " + std::to_string(c.filtrar));
    fx.origins(c.origins);
    DataSet d = fx.relatorio({.linha = plant.line, .filtrar_procedencia = c.filtrar});
    EXPECT_EQ(test::column_numbers(d, "SEQUENCIA"), c.lots);
  }

  // Rows under other keys do not count.
  fx.origins({"UE"});
  // Written straight into the key-list table under key 4; CN still does not pass because only key
  // 3 is read.
  fx.run("INSERT INTO TORVA.CLAUSULA_IN (CHAVE, CARACTER) VALUES (4, 'CN')");
  DataSet d = fx.relatorio({.linha = plant.line, .filtrar_procedencia = 1});
  EXPECT_EQ(test::column_numbers(d, "SEQUENCIA"), Numbers{1});
}

// Leading zeros are stripped from the document number ("0001230" gives 1230), no document reads
// S/DIA, and a null sex reads MACHO, like M.
TEST(RelatorioQuery, DocumentNumberWithoutLeadingZerosAndSexAsWords) {
  ReportQueryFixture fx;
  const BasicPlant plant = fx.basic_plant();
  const Id lot = fx.basic_lot(plant, 1);
  const struct {
    test::OptionalText numero_dia;
    test::OptionalText sexo;
    const char* row;  // DIA|SITUACAO_SEXO
  } cases[] = {
      {std::nullopt, "M", "S/DIA|MACHO"},
      {"000105350000123", "F", "105350000123|FEMEA"},
      {"105350000124", "M", "105350000124|MACHO"},
      {"0001230", std::nullopt, "1230|MACHO"},
  };
  Texts expected;
  int place = 0;
  for (const auto& c : cases) {
    std::optional<Id> dia;
    if (c.numero_dia) dia = fx.dia({.numero = *c.numero_dia});
    fx.basic_animal(plant, {.lot = lot, .sequencia_abate = ++place, .sexo = c.sexo, .dia = dia});
    expected.push_back(c.row);
  }
  DataSet d = fx.relatorio({.linha = plant.line});
  EXPECT_EQ(test::row_texts(d, {"DIA", "SITUACAO_SEXO"}), expected);
}

// The line's SIF is used only when the line also has a production place; otherwise the company's
// SIF 1234 is shown. The place comes from the line when it has one, else from the company's town.
TEST(RelatorioQuery, InspectionLineFromTheLineOrTheCompany) {
  ReportQueryFixture fx;
  const BasicPlant plant = fx.basic_plant();  // company SIF 1234 in Barretos-SP
  const struct {
    test::OptionalText sif;
    test::OptionalText local;
    const char* expected;
  } cases[] = {
      {"2500", "Unidade Barretos", "Serviço de Inspeção Federal - 2500 - Unidade Barretos"},
      {std::nullopt, "Unidade Barretos", "Serviço de Inspeção Federal - 1234 - Unidade Barretos"},
      {"2500", std::nullopt, "Serviço de Inspeção Federal - 1234 - Barretos-SP"},
      {std::nullopt, std::nullopt, "Serviço de Inspeção Federal - 1234 - Barretos-SP"},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    // Each case adds its own line, order and lot and queries that line alone, so earlier cases'
    // animals stay out.
    const Id line = fx.line(
        {.descricao = "Linha " + std::to_string(++index), .sif = c.sif, .local_producao = c.local});
    const Id order = fx.order({.line = line, .owner = plant.owner, .farm = plant.farm});
    fx.receipt(order);
    fx.basic_animal(
        plant,
        {.lot = fx.lot({.order = order, .sequencia = index, .destination = plant.destination})});
    DataSet d = fx.relatorio({.linha = line});
    EXPECT_EQ(test::column_texts(d, "SIF"), Texts{c.expected});
  }
}

// DIF counts label codes within the lot: on a row whose document reason has a label code, the
// animals of the lot whose document reason has one; on a row whose own reason is labelled "DIF",
// the animals of the lot whose own reason has any label code; else 0. GERAL_DIF likewise over
// the whole result.
TEST(RelatorioQuery, LabelCodeCountsOfLotAndResult) {
  ReportQueryFixture fx;
  const BasicPlant plant = fx.basic_plant();
  fx.reason({.sigla = "DF",
             .codigo = 30,
             .descricao = "Divergência de identificação",
             .sigla_etiqueta = "DIF"});
  fx.reason({.sigla = "MI", .codigo = 31, .descricao = "Mercado interno", .sigla_etiqueta = "MI"});
  fx.reason({.sigla = "SL", .codigo = 32, .descricao = "Sem etiqueta"});
  // DF disqualifies for the basic destination, MI is linked with 0 so it does not, and SL is
  // linked to no destination and has no label code.
  fx.destination_reason(plant.destination, "DF");
  fx.destination_reason(plant.destination, "MI", 0);
  const Id lot1 = fx.basic_lot(plant, 1);
  const Id lot2 = fx.basic_lot(plant, 2);
  // Creates a document with the given number and, if given, a reason; it is called while the table
  // below is built.
  const auto document = [&](const char* numero, const char* motivo) {
    return fx.dia({.numero = numero, .motivo = motivo ? test::OptionalText(motivo) : std::nullopt});
  };
  const struct {
    Id lot;
    const char* motivo;
    std::optional<Id> dia;
  } animals[] = {
      {lot1, "DF", std::nullopt},
      {lot1, "MI", std::nullopt},
      {lot1, nullptr, std::nullopt},
      {lot1, nullptr, document("1", "DF")},
      {lot1, nullptr, document("2", "MI")},
      {lot1, "DF", document("3", "SL")},
      {lot1, nullptr, document("4", nullptr)},
      {lot2, "DF", std::nullopt},
  };
  int place = 0;
  for (const auto& a : animals)
    fx.basic_animal(plant, {.lot = a.lot,
                            .sequencia_abate = ++place,
                            .motivo = a.motivo ? test::OptionalText(a.motivo) : std::nullopt,
                            .dia = a.dia});

  DataSet d = fx.relatorio({.linha = plant.line});
  // The animal's own reason shows its code, description and label whether or not it disqualifies:
  // MI, linked with 0, still shows its description.
  EXPECT_EQ(
      test::row_texts(d, {"MOTIVO_DESCLASSIFICACAO", "DESCRICAO", "SIGLA_ETIQUETA"}),
      (Texts{"DF|Divergência de identificação|DIF", "MI|Mercado interno|MI", "(null)|(null)|(null)",
             "(null)|(null)|(null)", "(null)|(null)|(null)", "DF|Divergência de identificação|DIF",
             "(null)|(null)|(null)", "DF|Divergência de identificação|DIF"}));
  // The document's reason: its label code always, its description only when it disqualifies for
  // the lot's destination.
  EXPECT_EQ(test::row_texts(d, {"DIA", "SIGLA_ETIQUETA_DIA", "DESCRICAO_MOTIVO_DIA"}),
            (Texts{"S/DIA|(null)|(null)", "S/DIA|(null)|(null)", "S/DIA|(null)|(null)",
                   "1|DIF|Divergência de identificação", "2|MI|(null)", "3|(null)|(null)",
                   "4|(null)|(null)", "S/DIA|(null)|(null)"}));
  // Worked: in lot 1 the own reasons with labels are at places 1, 2 and 6, so rows 1 and 6,
  // labelled DIF, read 3. Documents with labels are at places 4 and 5, so those rows read 2. Place
  // 8, alone in lot 2, reads 1. Place 2's own label is MI, not DIF, so it reads 0.
  EXPECT_EQ(test::column_numbers(d, "DIF"), (Numbers{3, 0, 0, 2, 2, 3, 0, 1}));
  // Over the whole result place 8 raises the own-label count to 4, while the document count stays
  // 2.
  EXPECT_EQ(test::column_numbers(d, "GERAL_DIF"), (Numbers{4, 0, 0, 2, 2, 4, 0, 4}));
}

}  // namespace
}  // namespace calha
