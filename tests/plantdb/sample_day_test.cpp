// The generated slaughter day: the same seed gives the same rows, and the day looks like a plant's
// (every animal in a lot, lots numbered 1..n per company, slaughter order 1..N per line, sensible
// shares of ineligible animals, anomalies and gaps).
#include "plantdb/sample_day.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "tests/plantdb/plantdb_test_support.h"

namespace calha {
namespace {

using test::value;

const DateTime kDay = DateTime::from_date(2024, 5, 15);  // day 45427

// Every row of every table, in key order, with each value's type.
std::string dump(sqlite3* db) {
  // Builds one text of every table's rows, so two generated files can be compared whole.
  std::ostringstream out;
  // Tables come in name order and, through rowid, rows in insertion order, so equal data always
  // dumps to equal text.
  SqliteStatement tables(db, "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name");
  while (tables.step()) {
    const std::string table = *tables.column_text(0);
    out << "## " << table << "\n";
    const int columns =
        std::stoi(value(db, "SELECT count(*) FROM pragma_table_info('" + table + "')"));
    SqliteStatement rows(db, "SELECT * FROM \"" + table + "\" ORDER BY rowid");
    while (rows.step()) {
      for (int c = 0; c < columns; ++c)
        out << (rows.is_null(c) ? "NULL" : *rows.column_text(c)) << "|";
      out << "\n";
    }
  }
  return out.str();
}

// The tag keeps the paths apart when one test generates several days, since fresh_database_path is
// unique only per test.
std::string generated_dump(const SampleDayOptions& options, const std::string& tag) {
  const auto db = test::fresh_plant_database(test::fresh_database_path(tag));
  generate_sample_day(db.get(), options);
  return dump(db.get());
}

TEST(PlantdbSampleDay, TheSameSeedGivesTheSameRows) {
  // The options are the day, the number of animals and the seed: the next lines change the seed
  // (12) and the day, and each must change the dump.
  const SampleDayOptions options{kDay, 300, 11};
  const std::string first = generated_dump(options, "a");
  EXPECT_EQ(first, generated_dump(options, "b"));
  EXPECT_NE(first, generated_dump({kDay, 300, 12}, "c"));
  EXPECT_NE(first, generated_dump({DateTime::from_date(2024, 5, 16), 300, 11}, "d"));
  // Over 10000 characters rules out two near-empty dumps being equal by chance.
  EXPECT_GT(first.size(), 10000u);
}

// One day of 1200 animals with seed 7 is generated once per suite into a fixed file and shared by
// every test below. The tests only read it.
class PlantdbGeneratedDay : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::string path = ::testing::TempDir() + "plantdb_generated_day.db";
    // A file left by an earlier run is removed first, so the generated rows start from a new
    // schema.
    std::filesystem::remove(path);
    db_ = new SqliteConnection(test::fresh_plant_database(path));
    summary_ = generate_sample_day(db_->get(), {kDay, 1200, 7});
  }
  static void TearDownTestSuite() {
    delete db_;
    db_ = nullptr;
  }
  // share divides the single count from part by the one from whole.
  static double share(const std::string& part, const std::string& whole) {
    return std::stod(value(db_->get(), part)) / std::stod(value(db_->get(), whole));
  }

  // These are static and raw because they live from SetUpTestSuite to TearDownTestSuite, across
  // all tests of the suite.
  static SqliteConnection* db_;
  static SampleDaySummary summary_;
};

SqliteConnection* PlantdbGeneratedDay::db_ = nullptr;
SampleDaySummary PlantdbGeneratedDay::summary_;

TEST_F(PlantdbGeneratedDay, SummaryMatchesTheRows) {
  sqlite3* db = db_->get();
  EXPECT_EQ(summary_.animals, 1200);
  EXPECT_EQ(std::to_string(summary_.animals),
            value(db, R"(SELECT count(*) FROM "TORVA_PEC.REGISTRO_ABATE")"));
  // Each summary count must equal its table's row count, so the summary is taken from what was
  // written.
  EXPECT_EQ(std::to_string(summary_.lots),
            value(db, R"(SELECT count(*) FROM "TORVA_PEC.LOTE_ABATE")"));
  EXPECT_EQ(std::to_string(summary_.companies),
            value(db, R"(SELECT count(*) FROM "TORVA_FIS.EMPRESA")"));
  EXPECT_EQ(std::to_string(summary_.lines),
            value(db, R"(SELECT count(*) FROM "TORVA_PCP.LINHA_PRODUCAO")"));
  EXPECT_GE(summary_.companies, 3);
  EXPECT_GT(summary_.lots, 10);
}

TEST_F(PlantdbGeneratedDay, EveryAnimalBelongsToALotOfTheDay) {
  sqlite3* db = db_->get();
  // All 1200 animals join a lot of day 45427, are slaughtered that day and have an ID_IDADE.
  EXPECT_EQ(value(db, R"(SELECT count(*) FROM "TORVA_PEC.REGISTRO_ABATE" r
                         JOIN "TORVA_PEC.LOTE_ABATE" l ON l.ID_LOTE_ABATE = r.ID_LOTE_ABATE
                        WHERE r.DATA_ABATE = 45427 AND l.DATA = 45427 AND r.ID_IDADE IS NOT NULL)"),
            "1200");
  // Lot sizes add up to the animals slaughtered in them.
  EXPECT_EQ(value(db, R"(SELECT count(*) FROM "TORVA_PEC.LOTE_ABATE" l
                        WHERE QUANTIDADE <> (SELECT count(*) FROM "TORVA_PEC.REGISTRO_ABATE" r
                                              WHERE r.ID_LOTE_ABATE = l.ID_LOTE_ABATE))"),
            "0");
}

TEST_F(PlantdbGeneratedDay, LotsAreNumberedOneToNPerCompany) {
  // For each company, lot numbers run 1..n with no gap or repeat: minimum 1, maximum n, and n
  // distinct values.
  EXPECT_EQ(value(db_->get(), R"(
SELECT count(*) FROM (
  SELECT o.CODIGO_EMPRESA, count(*) n, min(l.SEQUENCIA) lo, max(l.SEQUENCIA) hi,
         count(DISTINCT l.SEQUENCIA) d
    FROM "TORVA_PEC.LOTE_ABATE" l
    JOIN "TORVA_PEC.ORDEM_COMPRA_GADO" o ON o.ID_ORDEM_COMPRA_GADO = l.ID_ORDEM_COMPRA_GADO
   GROUP BY o.CODIGO_EMPRESA)
 WHERE lo <> 1 OR hi <> n OR d <> n)"),
            "0");
  // These are the companies that have purchase orders, counted through ORDEM_COMPRA_GADO.
  EXPECT_EQ(value(db_->get(), R"(SELECT count(DISTINCT o.CODIGO_EMPRESA)
                                 FROM "TORVA_PEC.ORDEM_COMPRA_GADO" o)"),
            "3");
}

TEST_F(PlantdbGeneratedDay, EachLineCountsItsSlaughterOrderOneToN) {
  sqlite3* db = db_->get();
  // This applies the same 1..n check to slaughter order per production line, through each animal's
  // lot and order.
  EXPECT_EQ(value(db, R"(
SELECT count(*) FROM (
  SELECT o.ID_LINHA_PRODUCAO, count(*) n, min(r.SEQUENCIA_ABATE) lo, max(r.SEQUENCIA_ABATE) hi,
         count(DISTINCT r.SEQUENCIA_ABATE) d
    FROM "TORVA_PEC.REGISTRO_ABATE" r
    JOIN "TORVA_PEC.LOTE_ABATE" l ON l.ID_LOTE_ABATE = r.ID_LOTE_ABATE
    JOIN "TORVA_PEC.ORDEM_COMPRA_GADO" o ON o.ID_ORDEM_COMPRA_GADO = l.ID_ORDEM_COMPRA_GADO
   GROUP BY o.ID_LINHA_PRODUCAO)
 WHERE lo <> 1 OR hi <> n OR d <> n)"),
            "0");
  // A line takes its lots in the order of their numbers.
  EXPECT_EQ(value(db, R"(
SELECT count(*) FROM "TORVA_PEC.REGISTRO_ABATE" a
  JOIN "TORVA_PEC.LOTE_ABATE" la ON la.ID_LOTE_ABATE = a.ID_LOTE_ABATE
  JOIN "TORVA_PEC.ORDEM_COMPRA_GADO" oa ON oa.ID_ORDEM_COMPRA_GADO = la.ID_ORDEM_COMPRA_GADO
  JOIN "TORVA_PEC.REGISTRO_ABATE" b ON b.SEQUENCIA_ABATE = a.SEQUENCIA_ABATE + 1
  JOIN "TORVA_PEC.LOTE_ABATE" lb ON lb.ID_LOTE_ABATE = b.ID_LOTE_ABATE
  JOIN "TORVA_PEC.ORDEM_COMPRA_GADO" ob ON ob.ID_ORDEM_COMPRA_GADO = lb.ID_ORDEM_COMPRA_GADO
 WHERE oa.ID_LINHA_PRODUCAO = ob.ID_LINHA_PRODUCAO AND lb.SEQUENCIA < la.SEQUENCIA)"),
            "0");
  // Only active slaughter lines slaughter.
  EXPECT_EQ(value(db, R"(SELECT count(*) FROM "TORVA_PEC.ORDEM_COMPRA_GADO" o
                         JOIN "TORVA_PCP.LINHA_PRODUCAO" li ON li.ID_LINHA_PRODUCAO = o.ID_LINHA_PRODUCAO
                        WHERE li.ATIVA <> 1 OR li.TIPO_PROCESSO <> 'M')"),
            "0");
}

TEST_F(PlantdbGeneratedDay, SharesLookLikeAPlantsDay) {
  // "traced" is animals of lots whose destination has a traceability classification; ineligible
  // and undocumented shares are taken among them only.
  const std::string traced = R"(
FROM "TORVA_PEC.REGISTRO_ABATE" r
JOIN "TORVA_PEC.LOTE_ABATE" l ON l.ID_LOTE_ABATE = r.ID_LOTE_ABATE
JOIN "TORVA_PEC.DESTINO_ABATE" d ON d.ID_DESTINO_ABATE = l.ID_DESTINO_ABATE
WHERE d.CLASSIFICACAO_RASTREABILIDADE IS NOT NULL)";
  const std::string animals = R"(SELECT count(*) FROM "TORVA_PEC.REGISTRO_ABATE")";
  struct Case {
    const char* what;
    std::string part, whole;
    double low, high;
  };
  // Each bound is a wide range, loose enough for any seed, but it still catches a share of 0 or of
  // all.
  const Case cases[] = {
      {"not eligible, of traced lots",
       "SELECT count(*) " + traced + " AND r.RESULTADO_CLASSIFICACAO = 'NE'",
       "SELECT count(*) " + traced, 0.03, 0.30},
      {"traced lots", "SELECT count(*) " + traced, animals, 0.5, 0.95},
      {"with anomalies",
       R"(SELECT count(DISTINCT ID_REGISTRO_ABATE) FROM "TORVA_PEC.HISTORICO_ANOMALIA")", animals,
       0.05, 0.25},
      {"without breed", R"(SELECT count(*) FROM "TORVA_PEC.REGISTRO_ABATE" WHERE ID_RACA IS NULL)",
       animals, 0.02, 0.15},
      {"without document, of traced lots", "SELECT count(*) " + traced + " AND r.ID_DIA IS NULL",
       "SELECT count(*) " + traced, 0.02, 0.30},
      {"females", R"(SELECT count(*) FROM "TORVA_PEC.REGISTRO_ABATE" WHERE SEXO = 'F')", animals,
       0.2, 0.6},
  };
  for (const auto& c : cases) {
    const double s = share(c.part, c.whole);
    EXPECT_GE(s, c.low) << c.what;
    EXPECT_LE(s, c.high) << c.what;
  }
}

TEST_F(PlantdbGeneratedDay, EligibilityFollowsTheLotsDestination) {
  sqlite3* db = db_->get();
  // "NE" always names a reason that disqualifies for the lot's destination; "EX" never has one.
  EXPECT_EQ(value(db, R"(
SELECT count(*) FROM "TORVA_PEC.REGISTRO_ABATE" r
  JOIN "TORVA_PEC.LOTE_ABATE" l ON l.ID_LOTE_ABATE = r.ID_LOTE_ABATE
 WHERE (r.RESULTADO_CLASSIFICACAO = 'NE' AND NOT EXISTS (
          SELECT 1 FROM "TORVA_PEC.DESTINO_ABATE_MOTIVO" dm
           WHERE dm.ID_DESTINO_ABATE = l.ID_DESTINO_ABATE
             AND dm.MOTIVO_DESCLASSIFICACAO = r.MOTIVO_DESCLASSIFICACAO AND dm.DESCLASSIFICA = 1))
    OR (r.RESULTADO_CLASSIFICACAO <> 'NE' AND r.MOTIVO_DESCLASSIFICACAO IS NOT NULL))"),
            "0");
  // Home-market lots carry no export result.
  EXPECT_EQ(value(db, R"(
SELECT group_concat(DISTINCT r.RESULTADO_CLASSIFICACAO) FROM "TORVA_PEC.REGISTRO_ABATE" r
  JOIN "TORVA_PEC.LOTE_ABATE" l ON l.ID_LOTE_ABATE = r.ID_LOTE_ABATE
  JOIN "TORVA_PEC.DESTINO_ABATE" d ON d.ID_DESTINO_ABATE = l.ID_DESTINO_ABATE
 WHERE d.CLASSIFICACAO_RASTREABILIDADE IS NULL)"),
            "MI");
}

TEST_F(PlantdbGeneratedDay, HoldsTheCasesTheReportMustHandle) {
  sqlite3* db = db_->get();
  struct Case {
    const char* what;
    const char* count;
  };
  // Each case must occur at least once in the day, so the report tests built on this data meet it.
  const Case cases[] = {
      {"a purchase order with two cattle receipts",
       R"(SELECT count(*) FROM (SELECT ID_ORDEM_COMPRA_GADO FROM "TORVA_PEC.RECEBIMENTO_GADO"
                                 GROUP BY 1 HAVING count(*) > 1))"},
      {"a receipt with two transit permits",
       R"(SELECT count(*) FROM (SELECT ID_RECEBIMENTO_GADO FROM "TORVA_PEC.GTA"
                                 GROUP BY 1 HAVING count(*) > 1))"},
      {"a purchase order split into two lots",
       R"(SELECT count(*) FROM (SELECT ID_ORDEM_COMPRA_GADO FROM "TORVA_PEC.LOTE_ABATE"
                                 GROUP BY 1 HAVING count(*) > 1))"},
      {"a lot of a destination without traceability",
       R"(SELECT count(*) FROM "TORVA_PEC.LOTE_ABATE" l JOIN "TORVA_PEC.DESTINO_ABATE" d
            USING (ID_DESTINO_ABATE) WHERE d.CLASSIFICACAO_RASTREABILIDADE IS NULL)"},
      {"an order without rancher",
       R"(SELECT count(*) FROM "TORVA_PEC.ORDEM_COMPRA_GADO" WHERE ID_ENTIDADE_PECUARISTA IS NULL)"},
      {"an animal with two reasons",
       R"(SELECT count(*) FROM (SELECT ID_REGISTRO_ABATE FROM "TORVA_PEC.HISTORICO_ANOMALIA"
                                 GROUP BY 1 HAVING count(DISTINCT MOTIVO_DESCLASSIFICACAO) > 1))"},
      {"a disqualified document",
       R"(SELECT count(*) FROM "TORVA_PEC.DIA" WHERE DESCLASSIFICADO = 1)"},
      {"a document whose reason was cleared",
       R"(SELECT count(*) FROM "TORVA_PEC.DIA"
           WHERE DESCLASSIFICADO = 0 AND MOTIVO_DESCLASSIFICACAO IS NOT NULL)"},
      {"an animal disqualified for a 'DIF' label reason",
       R"(SELECT count(*) FROM "TORVA_PEC.REGISTRO_ABATE" r JOIN "TORVA_PEC.MOTIVO_DESCLASSIFICACAO" m
            ON m.SIGLA = r.MOTIVO_DESCLASSIFICACAO WHERE m.SIGLA_ETIQUETA = 'DIF')"},
      {"a company logo as a Windows bitmap",
       R"(SELECT count(*) FROM "TORVA_FIS.EMPRESA" WHERE substr(LOGOTIPO, 1, 2) = CAST('BM' AS BLOB))"},
      {"a company without logo",
       R"(SELECT count(*) FROM "TORVA_FIS.EMPRESA" WHERE LOGOTIPO IS NULL)"},
      {"an inactive slaughter line",
       R"(SELECT count(*) FROM "TORVA_PCP.LINHA_PRODUCAO" WHERE ATIVA = 0 AND TIPO_PROCESSO = 'M')"},
      {"a line of another process",
       R"(SELECT count(*) FROM "TORVA_PCP.LINHA_PRODUCAO" WHERE TIPO_PROCESSO <> 'M')"},
      {"an active slaughter line without SIF or production place",
       R"(SELECT count(*) FROM "TORVA_PCP.LINHA_PRODUCAO"
           WHERE ATIVA = 1 AND TIPO_PROCESSO = 'M' AND SIF IS NULL AND LOCAL_PRODUCAO IS NULL)"},
      {"an active slaughter line with both",
       R"(SELECT count(*) FROM "TORVA_PCP.LINHA_PRODUCAO"
           WHERE ATIVA = 1 AND TIPO_PROCESSO = 'M' AND SIF IS NOT NULL AND LOCAL_PRODUCAO IS NOT NULL)"},
      {"reasons of each visibility",
       R"(SELECT count(DISTINCT VISIBILIDADE) >= 3 AND min(VISIB_CALHA) = 0 AND max(VISIB_CALHA) = 1
            FROM "TORVA_PEC.MOTIVO_DESCLASSIFICACAO")"},
      {"destinations a person may pick as origins, and one not",
       R"(SELECT count(DISTINCT TIPO_DESTINO = 'P') = 2 AND count(TIPO_DESTINO) = count(*)
            FROM "TORVA_PEC.DESTINO_ABATE")"},
      {"a reason listed for a destination without disqualifying",
       R"(SELECT count(*) FROM "TORVA_PEC.DESTINO_ABATE_MOTIVO" WHERE DESCLASSIFICA = 0)"},
  };
  for (const auto& c : cases) EXPECT_NE(value(db, c.count), "0") << c.what;
  // Every DIA number is 17 characters long and starts with "00".
  EXPECT_EQ(value(db, R"(SELECT count(*) FROM "TORVA_PEC.DIA"
                         WHERE substr(NUMERO_DIA, 1, 2) <> '00' OR length(NUMERO_DIA) <> 17)"),
            "0");
}

TEST(PlantdbSampleDay, ScalesFromAHandfulToNone) {
  // 0, 1 and 5 animals: the summary and the table agree, and there are no lots exactly when there
  // are no animals.
  for (int animals : {0, 1, 5}) {
    const auto db = test::fresh_plant_database(test::fresh_database_path(std::to_string(animals)));
    const auto summary = generate_sample_day(db.get(), {kDay, animals, 3});
    EXPECT_EQ(summary.animals, animals);
    EXPECT_EQ(value(db.get(), R"(SELECT count(*) FROM "TORVA_PEC.REGISTRO_ABATE")"),
              std::to_string(animals));
    EXPECT_EQ(summary.lots == 0, animals == 0);
  }
}

// On the earliest date it takes, every generated date, the oldest documents included, is in the
// year 1 or later.
TEST(PlantdbSampleDay, NoGeneratedDateFallsBeforeTheYearOne) {
  const auto db = test::fresh_plant_database(test::fresh_database_path());
  // The earliest accepted day with 3000 animals makes every dated row before the slaughter day,
  // down to the oldest documents, as early as it can be.
  generate_sample_day(db.get(), {earliest_sample_day(), 3000, 11});
  const std::string oldest = value(db.get(), R"(
SELECT min(d) FROM (SELECT min(DATA_COMPRA) d FROM "TORVA_PEC.ORDEM_COMPRA_GADO"
          UNION ALL SELECT min(DATA_RECEBIMENTO) FROM "TORVA_PEC.RECEBIMENTO_GADO"
          UNION ALL SELECT min(DATA_EMISSAO) FROM "TORVA_PEC.GTA"
          UNION ALL SELECT min(DATA_EMISSAO) FROM "TORVA_PEC.DIA"
          UNION ALL SELECT min(DATA_HORA) FROM "TORVA_PEC.HISTORICO_ANOMALIA"))");
  // Dates are day numbers, compared with the day of 1 January of year 1.
  EXPECT_GE(std::stod(oldest), DateTime::from_date(1, 1, 1).days());
}

TEST(PlantdbSampleDay, RefusesABadSizeOrAFilledDatabaseAndLeavesItAlone) {
  const auto db = test::fresh_plant_database(test::fresh_database_path());
  // Animal counts outside 0..kMaxSampleAnimals are invalid_argument.
  EXPECT_THROW(generate_sample_day(db.get(), {kDay, -1, 1}), std::invalid_argument);
  EXPECT_THROW(generate_sample_day(db.get(), {kDay, kMaxSampleAnimals + 1, 1}),
               std::invalid_argument);
  // The first of these dates is year 1 itself and the last is one day before
  // earliest_sample_day(), so every one is before the earliest accepted day.
  for (const DateTime early :
       {DateTime::from_date(1, 1, 1), DateTime(DateTime::from_date(1, 1, 1).days() - 1),
        DateTime(earliest_sample_day().days() - 1)})
    EXPECT_THROW(generate_sample_day(db.get(), {early, 20, 1}), std::invalid_argument);
  generate_sample_day(db.get(), {kDay, 20, 1});
  const std::string before = value(db.get(), R"(SELECT count(*) FROM "TORVA_PEC.REGISTRO_ABATE")");
  // Generating into a file that already has a day is a runtime_error, and the animal count stays
  // as it was.
  EXPECT_THROW(generate_sample_day(db.get(), {kDay, 20, 2}), std::runtime_error);
  EXPECT_EQ(value(db.get(), R"(SELECT count(*) FROM "TORVA_PEC.REGISTRO_ABATE")"), before);
  // The first generation's 4 companies are still all there after the refused run.
  EXPECT_EQ(value(db.get(), R"(SELECT count(*) FROM "TORVA_FIS.EMPRESA")"), "4");
}

}  // namespace
}  // namespace calha
