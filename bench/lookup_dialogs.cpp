// Times the lookup dialogs' presenters on a caller SELECT of every animal of a generated day
// (20,000 rows by default), through the embedded plant database: the single-selection dialog's
// Open until the window would show, a search that lists many rows, a search that finds one, a
// sort, and the multi-selection dialog's Open (its showing runs a search). The reference, timed in
// the same run, is the caller's SELECT opened bare through the data layer; each figure is the
// median of the runs, in milliseconds and as a ratio to that reference.
//
// Usage: lookup_dialogs [ANIMALS [RUNS]]   (default 20000 5)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/role_password.h"
#include "core/silent_abort.h"
#include "data/connection.h"
#include "data/query.h"
#include "data/sqlite/sqlite_session.h"
#include "lookup/pesquisa_global7.h"
#include "lookup/pesquisa_global7_report.h"
#include "plantdb/extension.h"
#include "plantdb/plant_database.h"
#include "session/global_library.h"

namespace calha {
namespace {

using Clock = std::chrono::steady_clock;

const std::string kAnimais =
    "SELECT R.NUMERO_BRINCO \"Brinco\", R.SEQUENCIA_ABATE \"Sequência\", R.SEXO \"Sexo\" "
    "FROM TORVA_PEC.REGISTRO_ABATE R ORDER BY R.SEQUENCIA_ABATE";

// A window nobody sees: while "up" it runs the person's actions, then the use ends.
template <typename View>
struct Headless : View {
  std::function<void()> person;
  Clock::time_point shown;
  void show_modal() override {
    shown = Clock::now();
    if (person) person();
  }
  void end_modal() override {}
  void show_search_panel(bool) override {}
  void show_controls(const PesquisaControls&) override {}
  void show_list(const DataSet&) override {}
  void focus_search_box() override {}
  void focus_grid() override {}
  void set_hourglass(bool) override {}
};

struct SingleWindow : Headless<PesquisaGlobal7View> {
  void show_grid_columns(const std::vector<bool>&) override {}
};

struct ReportWindow : Headless<PesquisaGlobal7ReportView> {
  void show_selection_panel(bool) override {}
  void show_situation(const SituacaoControls&) override {}
  void show_grid(const GradeReport&) override {}
  void show_message(const std::string&) override {}
};

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double ms_of(const std::function<void()>& action) {
  const auto start = Clock::now();
  try {
    action();
  } catch (const SilentAbort&) {  // a search that lists several rows ends this way
  }
  return ms_since(start);
}

int run(int animals, int runs) {
  const std::string path =
      (std::filesystem::temp_directory_path() / "calha_lookup_bench.db").string();
  PlantDatabaseOptions options;
  options.path = path;
  options.replace = true;
  options.user_password = "bench-user";
  options.role_password = "BENCHROLE";
  options.day = SampleDayOptions{DateTime::from_date(2026, 12, 14), animals, 5};
  create_plant_database(options);
  // The embedded driver's sessions get the plant database's functions, as calha's do.
  set_embedded_database_functions([](sqlite3* db) { register_plantdb_functions(db); });
  Connection connection;
  connection.set_param("Database", path);
  connection.set_param("User_Name", options.user);
  connection.set_param("Password", options.user_password);
  ::setenv(kRolePasswordSetting, options.role_password.c_str(), 1);
  connection.set_after_connect(set_database_role);  // the session's role, as the library's

  std::map<std::string, std::vector<double>> times;
  std::size_t rows = 0, many = 0;
  SingleWindow single_window;
  TF_PesquisaGlobal7 single(single_window, connection);
  ReportWindow report_window;
  TF_PesquisaGlobal7Report report(report_window, connection);
  for (int i = 0; i < runs; ++i) {
    const auto bare_start = Clock::now();
    rows = Query(connection, {kAnimais}).open().record_count();
    times["bare SELECT"].push_back(ms_since(bare_start));

    std::string one;
    Clock::time_point opened;
    single_window.person = [&] {
      times["single: Open until shown"].push_back(
          std::chrono::duration<double, std::milli>(single_window.shown - opened).count());
      single.cdsMain().go_to(rows / 2);
      one = single.cdsMain().field(std::size_t{0}).as_text();
      single.controls().coluna = 0;
      single.controls().operador = 2;  // "Contendo"
      single.controls().caixa = Caixa::Maiusculas;
      single.controls().texto = "1";
      times["single: search, many rows"].push_back(ms_of([&] { single.Localizar1Click(); }));
      many = single.cdsMain().record_count();
      times["single: sort by a title"].push_back(ms_of([&] { single.DBGrid1TitleClick(1); }));
      single.controls().operador = 3;  // "="
      single.controls().texto = one;
      times["single: search, one row"].push_back(ms_of([&] { single.Localizar1Click(); }));
    };
    opened = Clock::now();
    single.Open(kAnimais, 1, 1, 3, pgWordSearch, "");

    report_window.person = [&] {
      times["multi: Open until shown"].push_back(
          std::chrono::duration<double, std::milli>(report_window.shown - opened).count());
    };
    report.parametrosPesquisa.Sql = "SELECT 0 SEL, T.* FROM (" + kAnimais + ") T";
    report.parametrosPesquisa.utilizaMultiplasSelecao = true;
    report.controls().texto.clear();
    opened = Clock::now();
    report.Open();
  }
  std::filesystem::remove(path);

  const auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  const double reference = median(times["bare SELECT"]);
  std::printf(
      "%d animals: a caller SELECT of %zu rows; the many-row search lists %zu; "
      "medians of %d runs\n",
      animals, rows, many, runs);
  for (const char* name :
       {"bare SELECT", "single: Open until shown", "single: search, many rows",
        "single: sort by a title", "single: search, one row", "multi: Open until shown"}) {
    const double ms = median(times[name]);
    std::printf("  %-28s %8.1f ms  %5.2fx\n", name, ms, ms / reference);
  }
  return 0;
}

}  // namespace
}  // namespace calha

int main(int argc, char** argv) {
  const int animals = argc > 1 ? std::atoi(argv[1]) : 20000;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
  try {
    return calha::run(animals, runs);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lookup_dialogs: %s\n", e.what());
    return 1;
  }
}
