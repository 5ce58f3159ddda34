// The report's four queries, translated, as SQLite plans them on the plant database stand-in: every
// table a query joins, and every table of a correlated subquery, is reached through an index or its
// key, as Oracle reaches them through the plant's keys. Only the first table a SELECT reads may be
// scanned whole. A dropped index or a translation that hides a join key from SQLite fails here,
// with the plan.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "data/dialect/sqlite_builtins.h"
#include "data/dialect/translator.h"
#include "plantdb/plant_database.h"
#include "reports/calha/report_queries.h"
#include "tests/support/plant_fixture.h"
#include "tests/support/report_texts.h"

namespace calha {
namespace {

struct PlanRow {
  int id = 0;
  int parent = 0;
  std::string detail;
};

std::vector<PlanRow> plan_of(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  const std::string explained = "EXPLAIN QUERY PLAN " + sql;
  EXPECT_EQ(sqlite3_prepare_v2(db, explained.c_str(), -1, &statement, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db);
  std::vector<PlanRow> rows;
  while (sqlite3_step(statement) == SQLITE_ROW)
    rows.push_back({sqlite3_column_int(statement, 0), sqlite3_column_int(statement, 1),
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, 3))});
  sqlite3_finalize(statement);
  return rows;
}

// The aliases the translated text gives the plant's tables ("TORVA_PEC.LOTE_ABATE" AS "L").
std::set<std::string> table_aliases(const std::string& sql) {
  static const std::regex table(R"re("(?:TORVA|PLANTDB)[A-Z_]*\.[A-Z_]+" AS "([^"]+)")re");
  std::set<std::string> aliases;
  for (std::sregex_iterator it(sql.begin(), sql.end(), table), end; it != end; ++it)
    aliases.insert((*it)[1]);
  return aliases;
}

// The plan's loops over plant tables that do without a key: a scan that is not the first loop of
// its SELECT or that runs inside a correlated subquery, and any search through an index SQLite
// builds for the run because the table has none.
std::vector<std::string> scans_where_a_key_belongs(const std::vector<PlanRow>& plan,
                                                   const std::set<std::string>& tables) {
  std::map<int, std::string> detail_of;
  std::map<int, bool> loop_seen;  // by parent: a loop already read in that SELECT
  std::vector<std::string> wrong;
  for (const PlanRow& row : plan) {
    detail_of[row.id] = row.detail;
    const bool scan = row.detail.rfind("SCAN ", 0) == 0;
    if (!scan && row.detail.rfind("SEARCH ", 0) != 0) continue;
    const bool first = !loop_seen[row.parent];
    loop_seen[row.parent] = true;
    const std::string name = row.detail.substr(row.detail.find(' ') + 1);
    if (!tables.count(name.substr(0, name.find(' ')))) continue;
    const bool correlated = detail_of[row.parent].rfind("CORRELATED", 0) == 0;
    const bool built = row.detail.find("AUTOMATIC") != std::string::npos;
    if ((scan && (!first || correlated)) || built) wrong.push_back(row.detail);
  }
  return wrong;
}

std::string printed(const std::vector<PlanRow>& plan) {
  std::string text;
  for (const PlanRow& row : plan)
    text += std::to_string(row.id) + " <- " + std::to_string(row.parent) + "  " + row.detail + "\n";
  return text;
}

TEST(ReportQueryPlans, EveryJoinReachesItsTableThroughAKey) {
  const test::PlantFixture plant(SampleDayOptions{DateTime::from_date(2026, 12, 14), 300, 5});
  const SqliteConnection db = open_plant_database(plant.path);
  dialect::register_oracle_builtins(db.get());
  const std::pair<const char*, const std::vector<std::string>*> queries[] = {
      {"Q_LinhaProducao", &Q_LinhaProducao_SQL()},
      {"Q_LoteAbate", &Q_LoteAbate_SQL()},
      {"Q_Relatorio", &Q_Relatorio_SQL()},
      {"Q_Legenda", &Q_Legenda_SQL()},
  };
  for (const auto& [name, lines] : queries) {
    SCOPED_TRACE(name);
    const std::string sql = dialect::translate(test::joined(*lines)).sql;
    const std::set<std::string> tables = table_aliases(sql);
    EXPECT_GE(tables.size(), 2u);
    const std::vector<PlanRow> plan = plan_of(db.get(), sql);
    ASSERT_FALSE(plan.empty());
    EXPECT_EQ(scans_where_a_key_belongs(plan, tables), std::vector<std::string>{}) << printed(plan);
  }
}

// The rule itself, on a join whose key has no index: SQLite reads the joined table whole, or builds
// an index of it for the run.
TEST(ReportQueryPlans, AJoinWithoutAnIndexIsCaught) {
  const test::PlantFixture plant;
  const SqliteConnection db = open_plant_database(plant.path);
  const std::string sql =
      R"(SELECT "R"."ID_REGISTRO_ABATE" FROM "TORVA_PEC.LOTE_ABATE" AS "L", )"
      R"("TORVA_PEC.REGISTRO_ABATE" AS "R" WHERE "R"."PESO_CARCACA" = "L"."QUANTIDADE")";
  const std::vector<PlanRow> plan = plan_of(db.get(), sql);
  EXPECT_EQ(scans_where_a_key_belongs(plan, table_aliases(sql)).size(), 1u) << printed(plan);
}

}  // namespace
}  // namespace calha
