// The preview window (win64, under Wine on an X display) on the bleeding-trough report of a
// generated day of 40 lots (about 4,000 rows, 160 pages), the rows already in memory: from Execute
// to the first page drawn, and from a page change (NextPage, and GotoPage far ahead) to the page
// drawn. The reference, measured in the same run: laying out the first page and painting it on a
// bitmap of the viewer's size, without any window. Run: bench/preview_pages.sh [RUNS].
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "report/page_generator.h"
#include "tests/reports/calha/relatorio_rows.h"
#include "win32/application.h"
#include "win32/gdi_painter.h"
#include "win32/screens/preview7_window.h"

using namespace calha;
using namespace calha::win32;
using Clock = std::chrono::steady_clock;

namespace {

double ms(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

double median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// The page changes, run from a timer of the window's own loop once the first page is drawn.
std::function<void()> measure_page_changes;

struct Figures {
  std::vector<double> first_page, next_page, far_page, bare;
};

// One showing: Execute until the first page is drawn, then page changes, then the window closes.
void one_showing(TApplication& application, test::RelatorioFixture& day, Figures& figures) {
  auto& window = application.CreateForm<win32::Preview7Window>();
  Clock::time_point start, drawn;
  bool first = true;
  window.ppViewer1.on_page_drawn = [&] {
    drawn = Clock::now();
    if (!first) return;
    first = false;
    figures.first_page.push_back(ms(start, drawn));
    SetTimer(nullptr, 0, 0, [](HWND, UINT, UINT_PTR id, DWORD) {
      KillTimer(nullptr, id);
      measure_page_changes();
    });
  };
  measure_page_changes = [&] {
    for (int i = 0; i < 10; ++i) {
      const auto asked = Clock::now();
      window.ppViewer1.NextPage();
      UpdateWindow(window.ppViewer1.page_handle());
      figures.next_page.push_back(ms(asked, drawn));
    }
    for (int page : {60, 120, 159}) {
      const auto asked = Clock::now();
      window.ppViewer1.GotoPage(page);
      UpdateWindow(window.ppViewer1.page_handle());
      figures.far_page.push_back(ms(asked, drawn));
    }
    window.close();
  };
  start = Clock::now();
  window.Execute(day.layout.report);
  RECT client;
  GetClientRect(window.ppViewer1.page_handle(), &client);
  // The reference: the first page laid out and painted on a bitmap of the viewer's size.
  const auto bare_start = Clock::now();
  PageGenerator pages(day.layout.report, window.measurer, DateTime::now());
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  GdiPainter painter(window.measurer);
  painter.paint(dc, *pages.page(0), (client.right - 60) / pages.page(0)->width(), {30, 30});
  GdiFlush();
  figures.bare.push_back(ms(bare_start, Clock::now()));
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  application.free_form(window);
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  TApplication application(library_module());
  test::RelatorioFixture day(test::generated_lots(40));
  Figures figures;
  for (int i = 0; i < runs; ++i) one_showing(application, day, figures);
  std::printf("preview of %zu rows, maximised in a 1280x1024 desktop, %d showings, medians:\n",
              day.cds_Relatorio.record_count(), runs);
  const double bare = median(figures.bare);
  std::printf("  Execute -> first page drawn:     %.2f ms (%.1f x the bare first page)\n",
              median(figures.first_page), median(figures.first_page) / bare);
  std::printf("  NextPage -> page drawn:          %.2f ms (%.1f x)\n", median(figures.next_page),
              median(figures.next_page) / bare);
  std::printf("  GotoPage far ahead -> drawn:     %.2f ms (%.1f x)\n", median(figures.far_page),
              median(figures.far_page) / bare);
  std::printf("  bare: lay out page 1 and paint it on a bitmap: %.2f ms\n", bare);
  return 0;
}
