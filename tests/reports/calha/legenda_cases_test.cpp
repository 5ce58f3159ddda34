// The reason query of a lot footer on small hand-made plant databases: which anomalies and
// disqualified documents count, how a reason reads, and the situation on the classification result.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/reports/calha/report_query_fixture.h"

namespace calha {
namespace {

using test::BasicPlant;
using test::Id;
using test::ReportQueryFixture;
using Texts = std::vector<std::string>;

// Reasons for the basic plant's destination "UE": three that disqualify for it and are shown at the
// bleeding trough (visibility P, A and I), one that does not disqualify, one not shown at the
// trough, and one that disqualifies only for another destination.
class LegendaQuery : public ::testing::Test {
 protected:
  void SetUp() override {
    plant_ = fx_.basic_plant();
    fx_.reason({.sigla = "CT", .codigo = 7, .descricao = "Contusão", .visibilidade = "P"});
    fx_.reason({.sigla = "AB", .codigo = 12, .descricao = "Abscesso", .visibilidade = "A"});
    fx_.reason({.sigla = "HM", .codigo = 123, .descricao = "Hematoma", .visibilidade = "I"});
    fx_.reason({.sigla = "ND", .codigo = 40, .descricao = "Não desclassifica"});
    fx_.reason({.sigla = "OC", .codigo = 41, .descricao = "Oculto", .visib_calha = 0});
    fx_.reason({.sigla = "OD", .codigo = 42, .descricao = "Outro destino"});
    for (const char* reason : {"CT", "AB", "HM", "OC"})
      fx_.destination_reason(plant_.destination, reason);
    fx_.destination_reason(plant_.destination, "ND", 0);
    fx_.destination_reason(fx_.destination("CN", "China", "CHN"), "OD");
    lot_ = fx_.basic_lot(plant_, 1);
  }

  struct Animal {
    std::vector<std::string> anomalies{};
    test::OptionalText document_reason{};  // none: no document
    int desclassificado = 1;
    test::OptionalText resultado = "EX";
  };

  void add(const Animal& a, Id lot, std::optional<DateTime> data = std::nullopt) {
    std::optional<Id> dia;
    if (a.document_reason)
      dia = fx_.dia({.numero = std::to_string(++documents_),
                     .motivo = a.document_reason,
                     .desclassificado = a.desclassificado});
    const Id animal = fx_.basic_animal(plant_, {.lot = lot,
                                                .sequencia_abate = ++place_,
                                                .resultado = a.resultado,
                                                .dia = dia,
                                                .data = data});
    for (const auto& reason : a.anomalies) fx_.anomaly(animal, reason);
  }

  // "MOTIVO|QTDE" rows in text order: the query has no order of its own.
  Texts legend(int situacao, std::optional<Id> lot = std::nullopt) {
    DataSet d = fx_.legenda(lot.value_or(lot_), situacao);
    Texts rows = test::row_texts(d, {"MOTIVO", "QTDE"});
    std::sort(rows.begin(), rows.end());
    return rows;
  }

  ReportQueryFixture fx_;
  BasicPlant plant_;
  Id lot_ = 0;
  int place_ = 0;
  int documents_ = 0;
};

TEST_F(LegendaQuery, ALotWithoutQualifyingReasonsHasNoRow) {
  add({}, lot_);
  add({.anomalies = {"ND", "OC", "OD"}}, lot_);
  add({.document_reason = "CT", .desclassificado = 0}, lot_);
  add({.document_reason = "ND"}, lot_);
  add({.document_reason = "OC"}, lot_);
  for (int situacao : {0, 1, 2}) EXPECT_EQ(legend(situacao), Texts{}) << situacao;
}

TEST_F(LegendaQuery, AnomaliesCountEachOccurrenceUnderTheCodeAndDescription) {
  add({.anomalies = {"CT", "CT"}}, lot_);
  add({.anomalies = {"AB", "ND"}}, lot_);
  add({.anomalies = {"HM", "OC", "OD"}}, lot_);
  // Neither another lot's animals nor the lot's animals of another day count.
  const Id other_lot = fx_.basic_lot(plant_, 2);
  add({.anomalies = {"CT"}}, other_lot);
  add({.anomalies = {"CT"}}, lot_, DateTime(test::slaughter_day().days() + 1));

  EXPECT_EQ(legend(2), (Texts{"   7 - Contusão|2", "  12 - Abscesso|1", " 123 - Hematoma|1"}));
  EXPECT_EQ(legend(2, other_lot), (Texts{"   7 - Contusão|1"}));
}

// A disqualified document counts its reason unless the animal already has an anomaly of a reason
// that disqualifies for the destination and is reported to the rancher ("P") or the auditor ("A").
TEST_F(LegendaQuery, DisqualifiedDocumentsCountUnlessAReportedAnomalyStandsForThem) {
  add({.document_reason = "CT"}, lot_);                       // counts
  add({.anomalies = {"AB"}, .document_reason = "CT"}, lot_);  // "A" anomaly: only AB
  add({.anomalies = {"HM"}, .document_reason = "CT"}, lot_);  // "I" anomaly: HM and CT
  add({.anomalies = {"OC"}, .document_reason = "CT"}, lot_);  // "P", not shown: neither
  add({.anomalies = {"ND"}, .document_reason = "CT"}, lot_);  // does not disqualify: CT
  add({.anomalies = {"CT"}, .document_reason = "AB"}, lot_);  // "P" anomaly: only CT

  EXPECT_EQ(legend(2), (Texts{"   7 - Contusão|4", "  12 - Abscesso|1", " 123 - Hematoma|1"}));
}

TEST_F(LegendaQuery, SituationKeepsEligibleAnimalsOthersOrAll) {
  add({.anomalies = {"CT"}, .resultado = "EX"}, lot_);
  add({.anomalies = {"CT"}, .resultado = "NE"}, lot_);
  add({.anomalies = {"AB"}, .resultado = "MI"}, lot_);
  add({.anomalies = {"HM"}, .resultado = std::nullopt}, lot_);
  add({.document_reason = "AB", .resultado = "EX"}, lot_);
  add({.document_reason = "HM", .resultado = "NE"}, lot_);

  const std::pair<int, Texts> cases[] = {
      {0, {"   7 - Contusão|1", "  12 - Abscesso|1"}},
      {1, {"   7 - Contusão|1", "  12 - Abscesso|1", " 123 - Hematoma|1"}},
      {2, {"   7 - Contusão|2", "  12 - Abscesso|2", " 123 - Hematoma|2"}},
  };
  for (const auto& [situacao, rows] : cases) EXPECT_EQ(legend(situacao), rows) << situacao;
}

}  // namespace
}  // namespace calha
