// The data grid (win64, under Wine on an X display): binding a data set to a shown grid and
// drawing it, and going to the last row and drawing that, for 10,000 rows beside the same steps on
// 100 rows (a page and a half: the same cells drawn, the same scroll bar) measured in the same run.
// The grid draws only the rows that show, so the two should cost the same. Run:
// bench/grid_scroll.sh [RUNS].
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "data/data_set.h"
#include "win32/application.h"
#include "win32/data_grid.h"
#include "win32/form.h"

using namespace calha;
using namespace calha::win32;

namespace {

DataSet rows(int count) {
  ResultSet r;
  r.columns = {{"SEQUENCIA", Value::Kind::Int32},     {"BRINCO", Value::Kind::WideText},
               {"DOCUMENTO", Value::Kind::WideText},  {"PESO", Value::Kind::Double},
               {"DATA_ABATE", Value::Kind::DateTime}, {"SITUACAO", Value::Kind::WideText}};
  for (int i = 0; i < count; ++i)
    r.rows.push_back({Value::int32(i + 1), Value::wide_text("BR" + std::to_string(100000 + i)),
                      Value::wide_text("DOC-" + std::to_string(7 * i)), Value::float64(250.5 + i),
                      Value::date_time(DateTime::from_date(2024, 3, 5)),
                      Value::wide_text(i % 5 ? "Conforme" : "Não Conforme")});
  return DataSet(std::move(r));
}

double median_ms(int runs, const std::function<void()>& prepare,
                 const std::function<void()>& step) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    prepare();
    const auto start = std::chrono::steady_clock::now();
    step();
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
  TApplication application(library_module());
  Form& form = application.CreateForm<Form>();
  form.set_caption("Grade");
  form.set_client_size(640, 480);
  DataGrid grid(form, {0, 0, 640, 480});
  form.show();
  application.ProcessMessages();

  DataSet many = rows(10000), few = rows(100);
  const auto draw = [&] { UpdateWindow(grid.handle()); };
  struct Figures {
    double open, to_end;
  };
  const auto measure = [&](DataSet& data) {
    Figures f{};
    f.open = median_ms(
        runs,
        [&] {
          grid.set_data_set(nullptr);
          draw();
          data.first();
        },
        [&] {
          grid.set_data_set(&data);
          draw();
        });
    f.to_end = median_ms(
        runs,
        [&] {
          grid.select_row(0);
          draw();
        },
        [&] {
          grid.select_row(data.record_count() - 1);
          draw();
        });
    return f;
  };
  const Figures hundred = measure(few);
  const Figures ten_thousand = measure(many);
  std::printf("grid 640x480, %d runs, medians:\n", runs);
  std::printf("  bind and draw:      100 rows %.3f ms, 10,000 rows %.3f ms (ratio %.2f)\n",
              hundred.open, ten_thousand.open, ten_thousand.open / hundred.open);
  std::printf("  last row and draw:  100 rows %.3f ms, 10,000 rows %.3f ms (ratio %.2f)\n",
              hundred.to_end, ten_thousand.to_end, ten_thousand.to_end / hundred.to_end);
  std::printf("  10,000 rows: top row %zu, selected row %zu\n", grid.top_row(), many.rec_no());
  return 0;
}
