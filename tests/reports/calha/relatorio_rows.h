// In-code data sets shaped like cds_Relatorio (every column of the report query, in its order) and
// cds_Legenda (MOTIVO, QTDE), and the screen's four handlers as the layout expects them, for the
// layout cases.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/image.h"
#include "data/data_set.h"
#include "reports/calha/data_set_pipeline.h"
#include "reports/calha/report_relatorio.h"
#include "tests/support/report_texts.h"

namespace calha::test {

struct Animal {
  int sequencia_coluna;
  std::string brinco;
  std::string dia = "S/DIA";
  std::optional<std::string> anomalias = std::nullopt;
  std::string sexo = "MACHO";
  std::optional<std::string> raca = "NELORE";
};

struct Lot {
  int id;
  int sequencia;
  std::vector<Animal> animals;
  std::vector<std::pair<std::string, int>> reasons;  // cds_Legenda of the lot
  std::map<std::string, std::string> texts = {};     // columns' texts in place of the usual ones
};

inline DataSet relatorio_data_set(const std::vector<Lot>& lots, const std::string& filtro_lote) {
  ResultSet result;
  for (const std::string& name : kRelatorioColumns) result.columns.push_back({name});
  int all_conforming = 0, all_non_conforming = 0;
  for (const Lot& lot : lots) {
    for (const Animal& animal : lot.animals)
      (animal.anomalias ? all_non_conforming : all_conforming)++;
  }
  const auto text = [](const std::optional<std::string>& t) {
    return t ? Value::wide_text(*t) : Value::null();
  };
  for (const Lot& lot : lots) {
    int conforming = 0, non_conforming = 0;
    for (const Animal& animal : lot.animals) (animal.anomalias ? non_conforming : conforming)++;
    for (const Animal& animal : lot.animals) {
      std::map<std::string, Value> row = {
          {"PROPRIEDADE_RURAL", Value::wide_text("Fazenda Boa Vista - Rio Verde/GO")},
          {"PECUARISTA", Value::wide_text("João da Silva")},
          {"ANOMALIAS", text(animal.anomalias)},
          {"ID_LOTE_ABATE", Value::int64(lot.id)},
          {"SEQUENCIA_COLUNA", Value::int64(animal.sequencia_coluna)},
          {"SEQUENCIA", Value::int64(lot.sequencia)},
          {"SITUACAO_IDADE", Value::wide_text("12 A 24 MESES")},
          {"SITUACAO_SEXO", Value::wide_text(animal.sexo)},
          {"SITUACAO_RACA", text(animal.raca)},
          {"BRINCO", Value::wide_text(animal.brinco)},
          {"DIA", Value::wide_text(animal.dia)},
          {"DESCRICAO_LINHA_PRODUCAO", Value::wide_text("Abate Bovinos")},
          {"P_DATA_ABATE", Value::date_time(DateTime::from_date(2026, 12, 14))},
          {"DESTINO", Value::wide_text("(A) União Europeia")},
          {"SIF", Value::wide_text("Serviço de Inspeção Federal - 2500 - Unidade Barretos")},
          {"USUARIO", Value::wide_text("CALHA")},
          {"TOTAL_CONFORME", Value::float64(conforming)},
          {"TOTAL_NAO_CONFORME", Value::float64(non_conforming)},
          {"TOTAL_GERAL_CONFORME", Value::float64(all_conforming)},
          {"TOTAL_GERAL_NAO_CONFORME", Value::float64(all_non_conforming)},
          {"TOTAL_GERAL", Value::float64(all_conforming + all_non_conforming)},
          {"FILTROLOTE", Value::wide_text(filtro_lote)},
      };
      for (const auto& [column, value] : lot.texts) row[column] = Value::wide_text(value);
      std::vector<Value>& values = result.rows.emplace_back();
      for (const std::string& name : kRelatorioColumns) {
        values.push_back(row.count(name) ? row[name] : Value::null());
      }
    }
  }
  return DataSet(std::move(result));
}

// A generated day of `count` lots of 95 to 105 animals (40 lots: about 4,000 rows): every seventh
// animal has an anomaly, every third is a female, and every lot has its reasons.
inline std::vector<Lot> generated_lots(int count) {
  std::vector<Lot> lots;
  int column = 0;
  for (int lot = 1; lot <= count; ++lot) {
    Lot& made = lots.emplace_back(Lot{lot, lot, {}, {}});
    const int animals = 95 + (lot * 7) % 11;
    for (int i = 0; i < animals; ++i) {
      Animal animal{++column, "BR" + std::to_string(100000 + column)};
      if (column % 7 == 0) animal.anomalias = "ABSCESSO";
      if (column % 3 == 0) animal.sexo = "FÊMEA";
      made.animals.push_back(animal);
    }
    made.reasons = {{"ABSCESSO", animals / 7}, {"CONTUSÃO", 2}};
  }
  return lots;
}

inline DataSet legenda_data_set(const std::vector<std::pair<std::string, int>>& reasons) {
  ResultSet result{{{"MOTIVO", Value::Kind::WideText}, {"QTDE", Value::Kind::Double}}, {}};
  for (const auto& [motivo, qtde] : reasons) {
    result.rows.push_back({Value::wide_text(motivo), Value::float64(qtde)});
  }
  return DataSet(std::move(result));
}

// The report over the in-code data sets, with handlers that do what the screen's do: the origins
// into ppLblProcedencia, the logo read once, the lot's reasons refreshed at each lot footer and
// the sub-report hidden when there are none.
struct RelatorioFixture {
  RelatorioFixture(std::vector<Lot> lots, std::string filtro_lote = "< Todos >")
      : lots(std::move(lots)),
        cds_Relatorio(relatorio_data_set(this->lots, filtro_lote)),
        relatorio_pipeline(cds_Relatorio),
        legenda_pipeline(cds_Legenda),
        layout(relatorio_pipeline, legenda_pipeline) {
    layout.report.before_print = [this] {
      layout.ppLblProcedencia->caption = listaProcedenciaFiltro;
    };
    layout.ppHeaderBand1.before_print = [this] {
      if (!layout.ppImage1->visible || logo_reads > 0) return;
      ++logo_reads;
      layout.ppImage1->picture = logo;
    };
    layout.ppGroupFooterBand1.before_print = [this] {
      const auto id = cds_Relatorio.field("ID_LOTE_ABATE").as_int64();
      for (const Lot& lot : this->lots) {
        if (lot.id == id) cds_Legenda = legenda_data_set(lot.reasons);
      }
      layout.ppSubReport1->visible = !cds_Legenda.empty();
    };
  }

  std::vector<Lot> lots;
  DataSet cds_Relatorio;
  DataSet cds_Legenda;
  DataSetPipeline relatorio_pipeline;
  DataSetPipeline legenda_pipeline;
  ReportRelatorio layout;
  std::string listaProcedenciaFiltro = "< Todas >";
  std::shared_ptr<const Image> logo;
  int logo_reads = 0;
};

}  // namespace calha::test
