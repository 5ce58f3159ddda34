// The data path alone: the report query (all lots, situation "Todas") on the busiest line of a
// generated day of 1,000, 4,000 and 16,000 animals (seed 5), run through the embedded driver,
// fetched into the cached data set and every cell read, as the report and the CSV writer read
// them. The cost per row stays flat as the day grows when the data path scales; heap_peak_MB is the
// largest heap in use during one run above what was in use before it (C++ allocations and
// SQLite's own).
//
//   report_query_bench [benchmark flags]
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include "data/connection.h"
#include "data/query.h"
#include "data/sqlite/sqlite_session.h"
#include "plantdb/extension.h"
#include "plantdb/plant_database.h"
#include "reports/calha/report_queries.h"
#include "session/global_library.h"

// ---- heap accounting: every operator new and every SQLite allocation ----------------------

namespace {

std::atomic<std::int64_t> heap_in_use{0};
std::atomic<std::int64_t> heap_peak{0};

void count_allocation(std::int64_t bytes) {
  const auto now = heap_in_use += bytes;
  for (auto peak = heap_peak.load(); now > peak && !heap_peak.compare_exchange_weak(peak, now);) {
  }
}

void* counted_malloc(std::size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (p) count_allocation(static_cast<std::int64_t>(malloc_usable_size(p)));
  return p;
}

// Not inlined into operator delete: GCC would take its free() for a mismatched release.
[[gnu::noinline]] void counted_free(void* p) {
  if (p) heap_in_use -= static_cast<std::int64_t>(malloc_usable_size(p));
  std::free(p);
}

// SQLite allocates through these once main has installed them, before SQLite starts.
sqlite3_mem_methods sqlite_default{};

// SQLite's own allocator keeps each allocation's size in front of it: xSize tells it.
void* sqlite_malloc(int size) {
  void* p = sqlite_default.xMalloc(size);
  if (p) count_allocation(sqlite_default.xSize(p));
  return p;
}
void sqlite_free(void* p) {
  if (p) heap_in_use -= sqlite_default.xSize(p);
  sqlite_default.xFree(p);
}
void* sqlite_realloc(void* p, int size) {
  const std::int64_t before = p ? sqlite_default.xSize(p) : 0;
  void* out = sqlite_default.xRealloc(p, size);
  if (out) {
    heap_in_use -= before;
    count_allocation(sqlite_default.xSize(out));
  }
  return out;
}

void count_sqlite_allocations() {
  sqlite3_config(SQLITE_CONFIG_GETMALLOC, &sqlite_default);
  static sqlite3_mem_methods counted;
  counted = sqlite_default;
  counted.xMalloc = sqlite_malloc;
  counted.xFree = sqlite_free;
  counted.xRealloc = sqlite_realloc;
  sqlite3_config(SQLITE_CONFIG_MALLOC, &counted);
}

}  // namespace

void* operator new(std::size_t size) {
  if (void* p = counted_malloc(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return counted_malloc(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return counted_malloc(size);
}
void operator delete(void* p) noexcept { counted_free(p); }
void operator delete[](void* p) noexcept { counted_free(p); }
void operator delete(void* p, std::size_t) noexcept { counted_free(p); }
void operator delete[](void* p, std::size_t) noexcept { counted_free(p); }

// ---- the days --------------------------------------------------------------------------------

namespace calha::bench {
namespace {

const DateTime kDay = DateTime::from_date(2026, 12, 14);

// A generated day in a temporary file, with a connection to it and its busiest line.
struct GeneratedDay {
  explicit GeneratedDay(int animals)
      : folder(
            std::filesystem::temp_directory_path() /
            ("calha_query_bench_" + std::to_string(animals) + "_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder);
    PlantDatabaseOptions options;
    options.path = (folder / "day.db").string();
    options.replace = true;
    options.user_password = "bench-user";
    options.role_password = "BENCHROLE";
    options.day = SampleDayOptions{kDay, animals, 5};
    create_plant_database(options);
    connection.set_param("Database", "sqlite:" + options.path);
    connection.set_param("User_Name", options.user);
    connection.set_param("Password", options.user_password);
    connection.set_after_connect(set_database_role);  // the session's role, as the library's
    DataSet busiest =
        Query(connection, {"SELECT O.ID_LINHA_PRODUCAO FROM TORVA_PEC.REGISTRO_ABATE R, "
                           "TORVA_PEC.LOTE_ABATE L, TORVA_PEC.ORDEM_COMPRA_GADO O "
                           "WHERE R.ID_LOTE_ABATE = L.ID_LOTE_ABATE "
                           "AND L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO "
                           "GROUP BY O.ID_LINHA_PRODUCAO ORDER BY COUNT(*) DESC"})
            .open();
    if (busiest.empty()) throw std::runtime_error("the generated day has no animals");
    line = busiest.field(std::size_t{0}).as_double();
  }
  ~GeneratedDay() {
    connection.close();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  std::filesystem::path folder;
  Connection connection;
  double line = 0;
};

GeneratedDay& day(int animals) {
  static std::map<int, std::unique_ptr<GeneratedDay>> days;
  auto& found = days[animals];
  if (!found) found = std::make_unique<GeneratedDay>(animals);
  return *found;
}

// Reads every cell as a reader of the data set does: texts as text, the rest as numbers.
std::size_t walk(DataSet& rows) {
  std::size_t touched = 0;
  for (rows.first(); !rows.empty() && !rows.eof(); rows.next()) {
    for (std::size_t c = 0; c < rows.field_count(); ++c) {
      const Value& value = rows.field(c);
      if (value.is_text())
        touched += value.as_text().size();
      else if (!value.is_null() && value.kind() != Value::Kind::Blob)
        touched += value.as_double() != 0;
    }
  }
  return touched;
}

void set_heap_counters(benchmark::State& state, std::int64_t peak_above_start) {
  state.counters["heap_peak_MB"] = static_cast<double>(peak_above_start) / (1024.0 * 1024.0);
}

// Execute, fetch into the data set, read every cell; the data set goes before the next run.
void report_query(benchmark::State& state) {
  GeneratedDay& generated = day(static_cast<int>(state.range(0)));
  Query query(generated.connection, Q_Relatorio_SQL());
  query.param("ID_LINHA_PRODUCAO") = Value::float64(generated.line);
  query.param("DATA_ABATE") = Value::date_time(kDay);
  query.param("SITUACAO") = Value::int32(2);
  query.param("SEQUENCIA") = Value::float64(0);
  query.param("filtrarProcedencia") = Value::int16(0);
  std::size_t rows = 0;
  std::int64_t peak = 0;
  for (auto _ : state) {
    const std::int64_t before = heap_in_use.load();
    heap_peak = before;
    {
      DataSet data = query.open();
      rows = data.record_count();
      benchmark::DoNotOptimize(walk(data));
    }
    peak = std::max(peak, heap_peak.load() - before);
  }
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["per_row"] =
      benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
  set_heap_counters(state, peak);
}

BENCHMARK(report_query)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace calha::bench

int main(int argc, char** argv) {
  count_sqlite_allocations();
  // Without SQLite's own counts of its memory, as the embedded driver leaves SQLite when it is the
  // first to start it (calha sql, calha report); here the day's generator starts it first.
  sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
  calha::set_embedded_database_functions(
      [](sqlite3* db) { calha::register_plantdb_functions(db); });
  ::setenv("CALHA_ROLE_PASSWORD", "BENCHROLE", 1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
