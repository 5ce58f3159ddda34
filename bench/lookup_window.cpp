// The single-selection lookup dialog's window (win64, under Wine on an X display) on a plant
// database reached through ODBC, as the library opens it: Open on a caller SELECT of every animal
// of a generated day (20,000 rows by default) until the grid has drawn its first rows, beside the
// same on 100 of those rows, and the caller's SELECT opened bare through the data layer on the
// same connection as the reference, all in the same run. Each timing ends when Open returns: the
// first cell drawn posts the close box's message, so the time includes closing the window.
// Run: bench/lookup_window.sh [ANIMALS [RUNS]].
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/query.h"
#include "library/library_entry.h"
#include "session/global_library.h"
#include "win32/application.h"
#include "win32/screens/pesquisa_global7_window.h"

using namespace calha;

namespace {

using Clock = std::chrono::steady_clock;

const std::string kAnimais =
    "SELECT R.NUMERO_BRINCO \"Brinco\", R.SEQUENCIA_ABATE \"Sequência\", R.SEXO \"Sexo\" "
    "FROM TORVA_PEC.REGISTRO_ABATE R ORDER BY R.SEQUENCIA_ABATE";
const std::string kCemAnimais =
    "SELECT R.NUMERO_BRINCO \"Brinco\", R.SEQUENCIA_ABATE \"Sequência\", R.SEXO \"Sexo\" "
    "FROM TORVA_PEC.REGISTRO_ABATE R WHERE R.SEQUENCIA_ABATE <= 100 ORDER BY R.SEQUENCIA_ABATE";

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
  try {
    library::db_sync(("SERVER NAME=" + environment("CALHA_TEST_SERVER") +
                      "\r\nUSER NAME=" + environment("CALHA_TEST_USER") +
                      "\r\nPASSWORD=" + environment("CALHA_USER_PASSWORD") + "\r\n")
                         .c_str());
    auto& window = win32::Application->CreateForm<win32::PesquisaGlobal7Window>();
    bool drawn = false;
    window.DBGrid1.on_custom_draw_cell = [&](const win32::GridCell&, win32::CellColors&) {
      if (drawn) return;
      drawn = true;
      PostMessageW(window.handle(), WM_CLOSE, 0, 0);
    };
    std::map<std::string, std::vector<double>> times;
    std::size_t rows = 0;
    for (int run = 0; run < runs; ++run) {
      Clock::time_point start = Clock::now();
      rows = Query(main_connection(), {kAnimais}).open().record_count();
      times["bare SELECT"].push_back(ms_since(start));
      for (const auto& [name, sql] : {std::pair{"Open until drawn", kAnimais},
                                      std::pair{"Open until drawn, 100 rows", kCemAnimais}}) {
        drawn = false;
        start = Clock::now();
        window.presenter().Open(sql, 1, 1, 3, pgWordSearch, "");
        times[name].push_back(ms_since(start));
        if (!drawn) throw std::runtime_error("the grid drew nothing");
      }
    }
    const auto median = [](std::vector<double> v) {
      std::sort(v.begin(), v.end());
      return v[v.size() / 2];
    };
    const double reference = median(times["bare SELECT"]);
    std::printf("lookup window: %zu rows, medians of %d runs\n", rows, runs);
    for (const char* name : {"bare SELECT", "Open until drawn", "Open until drawn, 100 rows"}) {
      const double ms = median(times[name]);
      std::printf("  %-28s %8.1f ms  %5.2fx\n", name, ms, ms / reference);
    }
    library::lib_exit();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lookup_window: %s\n", e.what());
    return 1;
  }
  return 0;
}
