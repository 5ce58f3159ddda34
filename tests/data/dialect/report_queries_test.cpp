// The four report queries, translated and run on a throwaway SQLite schema holding only the
// tables and columns they read, with the package functions stubbed. The rows are few and chosen
// for the joins that matter: an animal without breed or document, a purchase order with two
// receipts (one with two transit permits), an animal without age class, two lots.
#include "reports/calha/report_queries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/date_time.h"
#include "core/substitui_texto.h"
#include "tests/data/dialect/oracle_on_sqlite.h"
#include "tests/support/report_texts.h"

namespace calha::dialect::testing {
namespace {

// This one day count is both the lots' date and each animal's slaughter date. std::to_string
// writes it with six decimals when it is spliced into SQL.
const double kDay = DateTime::from_date(2026, 12, 14).days();

// One text argument looked up in a map; NULL when absent.
OracleOnSqlite::Function lookup(std::map<long long, std::string> values) {
  // The map is moved into the closure. The key is the first argument read as int64, so a REAL
  // 700.0 finds 700; further arguments, as in the three-argument call, are ignored.
  return [values = std::move(values)](sqlite3_context* c, int, sqlite3_value** v) {
    const auto it = values.find(sqlite3_value_int64(v[0]));
    if (it == values.end())
      sqlite3_result_null(c);
    else
      sqlite3_result_text(c, it->second.c_str(), -1, SQLITE_TRANSIENT);
  };
}

class ReportQueries : public ::testing::Test {
 protected:
  void SetUp() override {
    db.sqlite(R"(
      CREATE TABLE "TORVA_FIS.EMPRESA" (CODIGO_EMPRESA INTEGER, SIF TEXT, CIDADE TEXT, UF TEXT);
      CREATE TABLE "TORVA_PCP.LINHA_PRODUCAO" (ID_LINHA_PRODUCAO INTEGER, CODIGO_EMPRESA INTEGER,
        DESCRICAO TEXT, ATIVA INTEGER, TIPO_PROCESSO TEXT, SIF TEXT, LOCAL_PRODUCAO TEXT);
      CREATE TABLE "TORVA_VEN.ENTIDADE" (ID_ENTIDADE INTEGER, NOME TEXT);
      CREATE TABLE "TORVA_PEC.PROPRIEDADE_RURAL" (ID_PROPRIEDADE_RURAL INTEGER, DESCRICAO TEXT);
      CREATE TABLE "TORVA_PEC.ORDEM_COMPRA_GADO" (ID_ORDEM_COMPRA_GADO INTEGER,
        ID_ENTIDADE_PROPRIETARIO INTEGER, ID_PROPRIEDADE_RURAL INTEGER, CODIGO_EMPRESA INTEGER,
        ID_LINHA_PRODUCAO INTEGER);
      CREATE TABLE "TORVA_PEC.LOTE_ABATE" (ID_LOTE_ABATE INTEGER, SEQUENCIA INTEGER,
        ID_ORDEM_COMPRA_GADO INTEGER, DATA REAL, NUMERO_LOTE INTEGER, ID_DESTINO_ABATE INTEGER);
      CREATE TABLE "TORVA_PEC.DESTINO_ABATE" (ID_DESTINO_ABATE INTEGER, SIGLA TEXT,
        CLASSIFICACAO_RASTREABILIDADE TEXT, DESCRICAO TEXT);
      CREATE TABLE "TORVA_PEC.DESTINO_ABATE_MOTIVO" (ID_DESTINO_ABATE INTEGER,
        MOTIVO_DESCLASSIFICACAO TEXT, DESCLASSIFICA INTEGER);
      CREATE TABLE "TORVA_PEC.MOTIVO_DESCLASSIFICACAO" (SIGLA TEXT, DESCRICAO TEXT,
        SIGLA_ETIQUETA TEXT, CODIGO INTEGER, VISIB_CALHA INTEGER, VISIBILIDADE TEXT);
      CREATE TABLE "TORVA_PEC.IDADE" (ID_IDADE INTEGER, DESCRICAO TEXT);
      CREATE TABLE "TORVA_PEC.RACA" (ID_RACA INTEGER, DESCRICAO TEXT);
      CREATE TABLE "TORVA_PEC.RECEBIMENTO_GADO" (ID_RECEBIMENTO_GADO INTEGER,
        ID_ORDEM_COMPRA_GADO INTEGER);
      CREATE TABLE "TORVA_PEC.GTA" (ID_GTA INTEGER, ID_RECEBIMENTO_GADO INTEGER);
      CREATE TABLE "TORVA_PEC.DIA" (ID_DIA INTEGER, NUMERO_DIA TEXT, MOTIVO_DESCLASSIFICACAO TEXT,
        DESCLASSIFICADO INTEGER);
      CREATE TABLE "TORVA_PEC.REGISTRO_ABATE" (ID_REGISTRO_ABATE INTEGER, ID_LOTE_ABATE INTEGER,
        SEQUENCIA_ABATE INTEGER, ID_DIA INTEGER, SEXO TEXT, ID_IDADE INTEGER, ID_RACA INTEGER,
        RESULTADO_CLASSIFICACAO TEXT, NUMERO_BRINCO TEXT, MOTIVO_DESCLASSIFICACAO TEXT,
        DATA_ABATE REAL);
      CREATE TABLE "TORVA_PEC.HISTORICO_ANOMALIA" (ID_REGISTRO_ABATE INTEGER,
        MOTIVO_DESCLASSIFICACAO TEXT);
      CREATE TABLE "TORVA.CLAUSULA_IN" (CHAVE INTEGER, NUMERO REAL, DATA REAL, CARACTER TEXT);

      INSERT INTO "TORVA_FIS.EMPRESA" VALUES (1, '1234', 'Pirapó', 'RS'), (2, '55', 'Bagé', 'RS'),
        (99, '9', 'X', 'RS');
      INSERT INTO "TORVA_PCP.LINHA_PRODUCAO" VALUES
        (10, 1, 'Abate Bovinos', 1, 'M', NULL, NULL), (11, 1, 'Abate B', 1, 'M', 'SIF 9', 'Campo'),
        (12, 2, 'Outra', 1, 'M', NULL, NULL), (13, 1, 'Inativa', 0, 'M', NULL, NULL),
        (14, 99, 'Oculta', 1, 'M', NULL, NULL), (15, 1, 'Desossa', 1, 'D', NULL, NULL);
      INSERT INTO "TORVA_VEN.ENTIDADE" VALUES (500, 'João Pecuarista');
      INSERT INTO "TORVA_PEC.PROPRIEDADE_RURAL" VALUES (600, 'Fazenda Boa Vista');
      INSERT INTO "TORVA_PEC.ORDEM_COMPRA_GADO" VALUES (100, 500, 600, 1, 10);
      INSERT INTO "TORVA_PEC.DESTINO_ABATE" VALUES (800, 'UE', 'A', 'União Europeia');
      INSERT INTO "TORVA_PEC.MOTIVO_DESCLASSIFICACAO" VALUES
        ('AB', 'Abscesso', 'DIF', 5, 1, 'P'), ('DD', 'Documento inválido', 'DIF', 12, 1, 'A');
      INSERT INTO "TORVA_PEC.DESTINO_ABATE_MOTIVO" VALUES (800, 'AB', 1), (800, 'DD', 1);
      INSERT INTO "TORVA_PEC.IDADE" VALUES (1, '0-12 meses');
      INSERT INTO "TORVA_PEC.RACA" VALUES (1, 'Nelore');
      INSERT INTO "TORVA_PEC.RECEBIMENTO_GADO" VALUES (900, 100), (901, 100);
      INSERT INTO "TORVA_PEC.GTA" VALUES (1, 900), (2, 900);
      INSERT INTO "TORVA_PEC.DIA" VALUES (1000, '000123', NULL, 0), (1001, '0000456', 'DD', 1);
      INSERT INTO "TORVA_PEC.HISTORICO_ANOMALIA" VALUES (2, 'AB');
    )");
    db.sqlite("INSERT INTO \"TORVA_PEC.LOTE_ABATE\" VALUES (700, 1, 100, " + std::to_string(kDay) +
              ", 501, 800), (701, 2, 100, " + std::to_string(kDay) + ", 502, 800)");
    // Animals 1-3 are listed; animal 4 has no age class and never is.
    const std::string day = std::to_string(kDay);
    // Animal 2 has no DIA and no breed. Animal 3 sits in lot 701 with DIA 1001, disqualified as
    // 'DD'.
    db.sqlite(
        "INSERT INTO \"TORVA_PEC.REGISTRO_ABATE\" VALUES "
        "(1, 700, 1, 1000, 'F', 1, 1, 'OK', 'B1', NULL, " +
        day +
        "),"
        "(2, 700, 2, NULL, 'M', 1, NULL, 'NE', 'B2', 'AB', " +
        day +
        "),"
        "(3, 701, 3, 1001, 'M', 1, 1, 'OK', 'B3', NULL, " +
        day +
        "),"
        "(4, 700, 4, NULL, 'M', NULL, 1, 'OK', 'B4', NULL, " +
        day + ")");

    // Every function is keyed by lot id. Lot 701 gets NULL from the owner-name function, and the
    // LoteAbate test then expects the owner's name from ENTIDADE.
    db.define("TORVA_PEC__PKG_LOTE_ABATE__NOME_PECUARISTA_LOTE", 1,
              lookup({{700, "Pecuarista do Lote"}}));
    // This lookup answers NULL for every lot.
    db.define("TORVA_PEC__PKG_LOTE_ABATE__PROPRIEDADE_RURAL_LOTE", 1, lookup({}));
    db.define("TORVA_PEC__PKG_LOTE_ABATE__PROPRIEDADE_RURAL_LOTE_CIDADE", 1,
              lookup({{700, "Fazenda Boa Vista - Pirapó"}, {701, "Fazenda Boa Vista - Pirapó"}}));
    db.define("TORVA_PEC__PKG_HISTORICO_ANOMALIA__CONCATENA_ANOMALIAS", 3,
              lookup({{2, "AB - Abscesso"}}));
  }

  // The defaults ask for all lots (sequence 0), situation 2, "Todas", and no origin filter.
  // Mixed-case names work because run uppercases them. double binds as REAL and long long as
  // INTEGER.
  Params relatorio(double sequencia = 0, long long situacao = 2, long long procedencia = 0) {
    return {{"ID_LINHA_PRODUCAO", 10.0},
            {"DATA_ABATE", kDay},
            {"SITUACAO", situacao},
            {"SEQUENCIA", sequencia},
            {"filtrarProcedencia", procedencia}};
  }

  // The named columns of every row.
  static std::vector<Row> pick(const Result& r, const std::vector<std::string>& names) {
    std::vector<Row> out;
    for (const Row& row : r.rows) {
      Row picked;
      for (const std::string& n : names) {
        const auto at = std::find(r.columns.begin(), r.columns.end(), n);
        // A missing column yields a visible placeholder, so the comparison fails with a message
        // instead of reading out of range.
        picked.push_back(at == r.columns.end()
                             ? "<no column " + n + ">"
                             : row[static_cast<std::size_t>(at - r.columns.begin())]);
      }
      out.push_back(std::move(picked));
    }
    return out;
  }

  OracleOnSqlite db;
};

TEST_F(ReportQueries, LinhaProducaoListsTheCurrentCompanysLinesFirst) {
  db.empresa = 2;
  const Result r = db.run(test::joined(Q_LinhaProducao_SQL()));
  EXPECT_EQ(r.columns, (std::vector<std::string>{"ID_LINHA_PRODUCAO", "CODIGO_EMPRESA", "DESCRICAO",
                                                 "CAMPO_ORDEM"}));
  EXPECT_EQ(r.rows, (std::vector<Row>{{"12", "2", "Outra", "1"},
                                      {"11", "1", "Abate B", "2"},
                                      {"10", "1", "Abate Bovinos", "2"}}));
}

TEST_F(ReportQueries, LoteAbateStartsWithTheAllLotsRow) {
  const Result r =
      db.run(test::joined(Q_LoteAbate_SQL()), {{"codigo_empresa", 1.0}, {"data_abate", kDay}});
  EXPECT_EQ(r.columns, (std::vector<std::string>{"SEQUENCIA", "PROPRIEDADE_RURAL"}));
  EXPECT_EQ(r.rows, (std::vector<Row>{{"0", "< Todos >"},
                                      {"1", "( 1 )Pecuarista do Lote - Fazenda Boa Vista"},
                                      {"2", "( 2 )João Pecuarista - Fazenda Boa Vista"}}));
  const Result none =
      db.run(test::joined(Q_LoteAbate_SQL()), {{"codigo_empresa", 1.0}, {"data_abate", kDay + 1}});
  EXPECT_EQ(none.rows, (std::vector<Row>{{"0", "< Todos >"}}));
}

TEST_F(ReportQueries, RelatorioColumnsAreThoseTheReportReads) {
  const Result r = db.run(test::joined(Q_Relatorio_SQL()), relatorio());
  EXPECT_EQ(r.columns, test::kRelatorioColumns);
}

TEST_F(ReportQueries, RelatorioListsEachAnimalOnceKeepingMissingBreedAndDocument) {
  const Result r = db.run(test::joined(Q_Relatorio_SQL()), relatorio());
  // Animal 4 has no age class and is left out. Two receipts and two GTAs must not repeat animals,
  // so the count stays 3. DIA "000123" appears as "123", and a missing DIA appears as "S/DIA".
  ASSERT_EQ(r.rows.size(), 3u);
  EXPECT_EQ(
      pick(r, {"BRINCO", "SEQUENCIA", "SITUACAO_RACA", "DIA", "SITUACAO_SEXO", "ANOMALIAS",
               "SITUACAO", "CLAS", "DESCRICAO_MOTIVO_DIA", "DIF"}),
      (std::vector<Row>{
          {"B1", "1", "Nelore", "123", "FEMEA", "NULL", "Conforme", "UE", "NULL", "0"},
          {"B2", "1", "NULL", "S/DIA", "MACHO", "AB - Abscesso", "Não Conforme", "NE", "NULL", "1"},
          {"B3", "2", "Nelore", "456", "MACHO", "NULL", "Conforme", "UE", "Documento inválido",
           "1"},
      }));
  // Per-lot totals: lot 700 has B1 conforming and B2 not, and lot 701 has B3 only. The overall
  // totals are 2, 1 and 3.
  EXPECT_EQ(pick(r, {"TOTAL_CONFORME", "TOTAL_NAO_CONFORME", "TOTAL_GERAL_CONFORME",
                     "TOTAL_GERAL_NAO_CONFORME", "TOTAL_GERAL", "FILTROLOTE", "SITUACAO_FILTRO"}),
            (std::vector<Row>{{"1", "1", "2", "1", "3", "< Todos >", "Todas"},
                              {"1", "1", "2", "1", "3", "< Todos >", "Todas"},
                              {"1", "0", "2", "1", "3", "< Todos >", "Todas"}}));
  const Row first = pick(r, {"USUARIO", "SIF", "DESTINO", "P_DATA_ABATE", "PROPRIEDADE_RURAL",
                             "DESCRICAO_LINHA_PRODUCAO"})[0];
  // kDay holds no fraction, so the REAL cell prints as its integer digits followed by ".0".
  // USUARIO is the fixture's user field.
  EXPECT_EQ(first, (Row{"TESTER", "Serviço de Inspeção Federal - 1234 - Pirapó-RS",
                        "(A) União Europeia", std::to_string(static_cast<long long>(kDay)) + ".0",
                        "Fazenda Boa Vista - Pirapó", "Abate Bovinos"}));
}

TEST_F(ReportQueries, RelatorioFilters) {
  auto brincos = [&](const std::string& sql, const Params& p) {
    std::vector<std::string> out;
    for (const Row& row : pick(db.run(sql, p), {"BRINCO", "FILTROLOTE"}))
      out.push_back(row[0] + "/" + row[1]);
    return out;
  };
  const std::string stored = test::joined(Q_Relatorio_SQL());
  // Sequence 2 picks lot 701, so only B3 remains and FILTROLOTE shows 2.
  EXPECT_EQ(brincos(stored, relatorio(2)), (std::vector<std::string>{"B3/2"}));
  EXPECT_EQ(
      brincos(test::joined(Q_Relatorio_SQL(), "/*AND*/", " AND R.RESULTADO_CLASSIFICACAO <> 'NE'"),
              relatorio(0, 0)),
      (std::vector<std::string>{"B1/< Todos >", "B3/< Todos >"}));
  EXPECT_EQ(
      brincos(test::joined(Q_Relatorio_SQL(), "/*AND*/", " AND R.RESULTADO_CLASSIFICACAO = 'NE'"),
              relatorio(0, 1)),
      (std::vector<std::string>{"B2/< Todos >"}));
  // Origins: nothing chosen under key 3 leaves nothing; the lot's destination code lets all in.
  EXPECT_EQ(brincos(stored, relatorio(0, 2, 1)), std::vector<std::string>{});
  db.sqlite("INSERT INTO \"TORVA.CLAUSULA_IN\" (CHAVE, CARACTER) VALUES (3, 'UE')");
  // Once 'UE', lot 700's and 701's destination code, is stored under key 3, all three animals
  // pass.
  EXPECT_EQ(brincos(stored, relatorio(0, 2, 1)).size(), 3u);
  // Upper-case FILTRARPROCEDENCIA binds as well, and a day without lots yields nothing.
  EXPECT_EQ(brincos(stored, {{"ID_LINHA_PRODUCAO", 10.0},
                             {"DATA_ABATE", kDay + 1},
                             {"SITUACAO", 2LL},
                             {"SEQUENCIA", 0.0},
                             {"FILTRARPROCEDENCIA", 0LL}}),
            std::vector<std::string>{});
}

TEST_F(ReportQueries, LegendaCountsTheReasonsOfOneLot) {
  auto legenda = [&](double lote, double situacao) {
    return db.run(test::joined(Q_Legenda_SQL()),
                  {{"ID_LOTE_ABATE", lote}, {"DATA_ABATE", kDay}, {"SITUACAO", situacao}});
  };
  const Result anomalies = legenda(700, 2);
  EXPECT_EQ(anomalies.columns, (std::vector<std::string>{"MOTIVO", "QTDE"}));
  // The reason code is right-aligned in four places, as "   5", ahead of its description.
  // Situation 0 gives an empty legend for lot 700.
  EXPECT_EQ(anomalies.rows, (std::vector<Row>{{"   5 - Abscesso", "1"}}));
  EXPECT_EQ(legenda(701, 2).rows, (std::vector<Row>{{"  12 - Documento inválido", "1"}}));
  EXPECT_EQ(legenda(700, 0).rows, std::vector<Row>{});
}

}  // namespace
}  // namespace calha::dialect::testing
