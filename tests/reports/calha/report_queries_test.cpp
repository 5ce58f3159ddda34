// The report's four queries, as stored, on the embedded plant database: they translate, run with
// their parameters and answer the columns the screens and the layout read, in order.
#include "reports/calha/report_queries.h"

#include <gtest/gtest.h>

#include "core/substitui_texto.h"
#include "data/query.h"
#include "tests/support/plant_fixture.h"
#include "tests/support/report_texts.h"

namespace calha {
namespace {

using test::PlantFixture;

// Collects the column names in field order, so comparing with a vector checks the order as well as
// the names.
std::vector<std::string> column_names(const DataSet& d) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < d.field_count(); ++i) names.push_back(d.column(i).name);
  return names;
}

Query relatorio(Connection& c, const std::string& marker_replacement, int situacao) {
  std::vector<std::string> lines = Q_Relatorio_SQL();
  // Situation 2 keeps the marker line as it is. Being a SQL comment, it still leaves a valid query
  // with no extra condition. Situations 0 and 1 replace it in every line that holds it.
  if (situacao != 2)
    for (auto& line : lines) line = SubstituiTexto(line, "/*AND*/", marker_replacement);
  Query q(c, lines);
  q.param("ID_LINHA_PRODUCAO") = Value::float64(1);
  q.param("DATA_ABATE") = Value::date_time(DateTime::from_date(2026, 12, 14));
  q.param("SITUACAO") = Value::int32(situacao);
  q.param("SEQUENCIA") = Value::float64(0);
  q.param("filtrarProcedencia") = Value::int32(0);
  return q;
}

// Pins each stored text's line count. It also pins the marker's place: index 90 is the 91st of the
// report query's 95 lines.
TEST(ReportQueries, StoredTextsAsLinesOfTheirLength) {
  EXPECT_EQ(Q_LinhaProducao_SQL().size(), 13u);
  EXPECT_EQ(Q_LoteAbate_SQL().size(), 18u);
  EXPECT_EQ(Q_Relatorio_SQL().size(), 95u);
  EXPECT_EQ(Q_Legenda_SQL().size(), 71u);
  EXPECT_EQ(Q_Relatorio_SQL()[90], "/*AND*/");
}

// No rows are inserted, so every query must translate and run on the bare schema and still answer
// its columns.
TEST(ReportQueries, RunOnAnEmptySchemaWithTheirColumnsInOrder) {
  PlantFixture plant;
  Connection c;
  plant.configure(c);

  Query linhas(c, Q_LinhaProducao_SQL());
  EXPECT_EQ(column_names(linhas.open()),
            (std::vector<std::string>{"ID_LINHA_PRODUCAO", "CODIGO_EMPRESA", "DESCRICAO",
                                      "CAMPO_ORDEM"}));

  Query lotes(c, Q_LoteAbate_SQL());
  lotes.param("codigo_empresa") = Value::float64(1);
  lotes.param("data_abate") = Value::date_time(DateTime::from_date(2026, 12, 14));
  DataSet l = lotes.open();
  EXPECT_EQ(column_names(l), (std::vector<std::string>{"SEQUENCIA", "PROPRIEDADE_RURAL"}));
  ASSERT_EQ(l.record_count(), 1u);
  EXPECT_EQ(l.field("SEQUENCIA").as_int64(), 0);
  EXPECT_EQ(l.field("PROPRIEDADE_RURAL").as_text(), "< Todos >");

  // One case per situation. The clause for 0 keeps classifications other than 'NE', the clause for
  // 1 keeps only 'NE', and 2 adds no condition.
  const std::pair<int, const char*> situations[] = {{0, " AND R.RESULTADO_CLASSIFICACAO <> 'NE'"},
                                                    {1, " AND R.RESULTADO_CLASSIFICACAO = 'NE'"},
                                                    {2, ""}};
  for (const auto& [situacao, replacement] : situations) {
    // Labels any failure inside the loop with the situation that caused it.
    SCOPED_TRACE(situacao);
    Query r = relatorio(c, replacement, situacao);
    DataSet d = r.open();
    EXPECT_EQ(column_names(d), test::kRelatorioColumns);
    // Each situation yields the full report column list in order and, on empty tables, zero rows.
    EXPECT_EQ(d.record_count(), 0u);
  }

  Query legenda(c, Q_Legenda_SQL());
  legenda.param("ID_LOTE_ABATE") = Value::float64(1);
  legenda.param("DATA_ABATE") = Value::date_time(DateTime::from_date(2026, 12, 14));
  legenda.param("SITUACAO") = Value::float64(2);
  EXPECT_EQ(column_names(legenda.open()), (std::vector<std::string>{"MOTIVO", "QTDE"}));
}

}  // namespace
}  // namespace calha
