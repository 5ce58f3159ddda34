// The viewer's rules on a report of 100 x 100 mm pages, eight one-line rows a page: which moves
// change the page (and tell it), the zooms' scales, the scroll bars, the status texts, and pages
// laid out only as far as they are asked for, and find: the page of the match, the occurrence in
// the status, the round past either end, a text found nowhere.
#include "report/page_viewer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "report/data_field.h"
#include "report/page_generator.h"
#include "tests/support/report_fixture.h"

namespace calha {
namespace {

struct Rows {
  explicit Rows(int count) : rows({"NOME"}, {}), report(rows) {
    for (int i = 1; i <= count; ++i) rows.rows.push_back({Value::ansi_text(std::to_string(i))});
    report.page_setup = {100, 100, PageSetup::Orientation::Portrait, 10, 10, 10, 10};
    report.detail.height = 10;
    report.detail.add(DataField("nome", "NOME", {0, 0, 30, 8}, TextFont{}));
  }
  test::RowPipeline rows;
  Report report;
  test::FixedMeasurer measurer;
  PageGenerator pages{report, measurer, DateTime::from_parts(2024, 3, 5, 14, 7, 30)};
};

struct Watched {
  explicit Watched(PageViewer& viewer) {
    viewer.on_page_change = [this] { ++page_changes; };
    viewer.on_status_change = [this] { ++status_changes; };
  }
  int page_changes = 0;
  int status_changes = 0;
};

TEST(PageViewer, MovesOnlyWithinTheReportAndTellsOnlyRealMoves) {
  const struct {
    const char* move;
    std::function<void(PageViewer&)> run;
    int page;  // from page 5 of 10
  } cases[] = {
      {"GotoPage 3", [](PageViewer& v) { v.GotoPage(3); }, 3},
      {"GotoPage 10", [](PageViewer& v) { v.GotoPage(10); }, 10},
      {"GotoPage 11", [](PageViewer& v) { v.GotoPage(11); }, 5},
      {"GotoPage 0", [](PageViewer& v) { v.GotoPage(0); }, 5},
      {"GotoPage -3", [](PageViewer& v) { v.GotoPage(-3); }, 5},
      {"GotoPage 2147483647", [](PageViewer& v) { v.GotoPage(2147483647); }, 5},
      {"GotoPage 5", [](PageViewer& v) { v.GotoPage(5); }, 5},
      {"FirstPage", [](PageViewer& v) { v.FirstPage(); }, 1},
      {"PriorPage", [](PageViewer& v) { v.PriorPage(); }, 4},
      {"NextPage", [](PageViewer& v) { v.NextPage(); }, 6},
      {"LastPage", [](PageViewer& v) { v.LastPage(); }, 10},
  };
  for (const auto& c : cases) {
    Rows rows(80);
    PageViewer viewer;
    viewer.show(&rows.pages);
    viewer.GotoPage(5);
    viewer.set_vertical_position(40);
    Watched watched(viewer);
    c.run(viewer);
    EXPECT_EQ(viewer.AbsolutePageNo(), c.page) << c.move;
    EXPECT_EQ(watched.page_changes, c.page == 5 ? 0 : 1) << c.move;
    EXPECT_EQ(viewer.vertical().position, c.page == 5 ? 40 : 0)
        << c.move << ": the top of a new page";
  }
}

TEST(PageViewer, TheEndsOfTheReportStopPriorAndNext) {
  Rows rows(16);
  PageViewer viewer;
  viewer.show(&rows.pages);
  Watched watched(viewer);
  viewer.PriorPage();
  EXPECT_EQ(viewer.AbsolutePageNo(), 1);
  viewer.LastPage();
  viewer.NextPage();
  EXPECT_EQ(viewer.AbsolutePageNo(), 2);
  EXPECT_EQ(watched.page_changes, 1);
}

TEST(PageViewer, ZoomsScaleThePageAndTheScrollBarsFollow) {
  Rows rows(8);
  PageViewer viewer(96, 30);
  viewer.set_client_size(1060, 660);
  viewer.show(&rows.pages);
  const struct {
    const char* zoom;
    std::function<void(PageViewer&)> set;
    double scale;
  } cases[] = {
      {"page width", [](PageViewer& v) { v.SetZoomSetting(ZoomSetting::PageWidth); }, 10},
      {"whole page", [](PageViewer& v) { v.SetZoomSetting(ZoomSetting::WholePage); }, 6},
      {"100 %", [](PageViewer& v) { v.SetZoomPercentage(100); }, 96 / 25.4},
      {"150 %", [](PageViewer& v) { v.SetZoomPercentage(150); }, 1.5 * 96 / 25.4},
      {"10 %", [](PageViewer& v) { v.SetZoomPercentage(10); }, 0.1 * 96 / 25.4},
  };
  for (const auto& c : cases) {
    c.set(viewer);
    EXPECT_NEAR(viewer.scale(), c.scale, 1e-9) << c.zoom;
    const int page = static_cast<int>(std::lround(100 * c.scale));
    EXPECT_EQ(viewer.vertical().range, page + 60) << c.zoom;
    EXPECT_EQ(viewer.vertical().page, 660) << c.zoom;
  }
  // At page width the page runs down past the window: it scrolls, within its range.
  viewer.SetZoomSetting(ZoomSetting::PageWidth);
  EXPECT_EQ(viewer.page_left(), 30);
  viewer.set_vertical_position(100000);
  EXPECT_EQ(viewer.vertical().position, 1060 - 660);
  EXPECT_EQ(viewer.page_top(), 30 - 400);
  viewer.set_vertical_position(-5);
  EXPECT_EQ(viewer.vertical().position, 0);
  // The whole page fits: nothing to scroll, the page centred.
  viewer.SetZoomSetting(ZoomSetting::WholePage);
  EXPECT_EQ(viewer.vertical().max_position(), 0);
  EXPECT_EQ(viewer.page_left(), (1060 - 660) / 2 + 30);
}

// Bars 17 pixels thick on a page area of the size given: the 100 mm page at page width shows
// 1000 pixels wide in a 1060-pixel area, 983 beside a vertical bar; at 100 % it is 378 pixels.
TEST(PageViewer, ScrollBarsShowOnlyWhereThePageDoesNotFit) {
  const struct {
    const char* zoom;
    std::function<void(PageViewer&)> set;
    int width, height;  // the area, no bar taken
    double scale;
    bool vertical, horizontal;  // the bars shown
  } cases[] = {
      {"page width, fitting", [](PageViewer& v) { v.SetZoomSetting(ZoomSetting::PageWidth); }, 1060,
       1200, 10, false, false},
      {"page width, running down", [](PageViewer& v) { v.SetZoomSetting(ZoomSetting::PageWidth); },
       1060, 660, 9.83, true, false},
      {"page width, fitting once narrowed beside a bar",
       [](PageViewer& v) { v.SetZoomSetting(ZoomSetting::PageWidth); }, 1060, 1050, 9.83, false,
       false},
      {"whole page", [](PageViewer& v) { v.SetZoomSetting(ZoomSetting::WholePage); }, 1060, 660, 6,
       false, false},
      {"100 %, fitting", [](PageViewer& v) { v.SetZoomPercentage(100); }, 450, 440, 96 / 25.4,
       false, false},
      {"100 %, too wide and so too high", [](PageViewer& v) { v.SetZoomPercentage(100); }, 430, 450,
       96 / 25.4, true, true},
      {"100 %, too high only", [](PageViewer& v) { v.SetZoomPercentage(100); }, 470, 400, 96 / 25.4,
       true, false},
  };
  for (const auto& c : cases) {
    Rows rows(8);
    PageViewer viewer(96, 30);
    viewer.show(&rows.pages);
    c.set(viewer);
    viewer.set_client_size(c.width, c.height, 17, 17);
    EXPECT_NEAR(viewer.scale(), c.scale, 1e-9) << c.zoom;
    EXPECT_EQ(viewer.vertical().max_position() > 0, c.vertical) << c.zoom;
    EXPECT_EQ(viewer.horizontal().max_position() > 0, c.horizontal) << c.zoom;
    EXPECT_EQ(viewer.horizontal().page, c.width - (c.vertical ? 17 : 0)) << c.zoom;
    EXPECT_EQ(viewer.vertical().page, c.height - (c.horizontal ? 17 : 0)) << c.zoom;
    const int page_width = static_cast<int>(std::lround(100 * c.scale));
    EXPECT_EQ(viewer.horizontal().range, page_width + 60) << c.zoom;
    if (!c.horizontal) {
      EXPECT_EQ(viewer.page_left(), (viewer.horizontal().page - page_width) / 2) << c.zoom;
    }
  }
}

TEST(PageViewer, PagesAreLaidOutAsAskedAndTheStatusSaysHowFar) {
  Rows rows(80);
  PageViewer viewer;
  Watched watched(viewer);
  EXPECT_EQ(viewer.Status(), "...");
  viewer.show(&rows.pages);
  EXPECT_LE(rows.pages.pages_ready(), 2u) << "the first page shows before the rest is laid out";
  EXPECT_EQ(viewer.AbsolutePageNo(), 1);
  EXPECT_EQ(watched.page_changes, 1);
  EXPECT_EQ(viewer.Status().rfind("Página 1 (gerando o relatório: ", 0), 0u) << viewer.Status();
  while (viewer.lay_out_next()) {
  }
  EXPECT_EQ(viewer.Status(), "Página 1 de 10");
  viewer.set_printing(3, 4);
  EXPECT_EQ(viewer.Status(), "Imprimindo a página 3 de 4...");
  viewer.set_printing(0, 0);
  EXPECT_EQ(viewer.Status(), "Página 1 de 10");
  viewer.set_saving(1);
  EXPECT_EQ(viewer.Status(), "Salvando o PDF: 1 página...");
  viewer.set_saving(12);
  EXPECT_EQ(viewer.Status(), "Salvando o PDF: 12 páginas...");
  viewer.set_saving(0);
  EXPECT_EQ(viewer.Status(), "Página 1 de 10");
  EXPECT_GE(watched.status_changes, 7);
}

// Rows 1 to 80, eight a page: "80" is once in the report, on page 10; "3" 18 times: on pages 1
// (row 3), 2 (13), 3 (23), 4 (30 to 32), 5 (33 twice, 34 to 39), 6, 7, 8 and 10 (73).
TEST(PageViewer, FindShowsTheMatchesPageAndTellsWhichOccurrenceItIs) {
  Rows rows(80);
  PageViewer viewer;
  viewer.set_client_size(600, 400);
  viewer.show(&rows.pages);
  Watched watched(viewer);
  const struct {
    const char* text;
    FindDirection direction;
    FindOutcome outcome;
    int page;
    const char* status;
  } steps[] = {
      {"3", FindDirection::Next, FindOutcome::Found, 1, "Ocorrência 1"},
      {"3", FindDirection::Next, FindOutcome::Found, 2, "Ocorrência 2"},
      {"3", FindDirection::Previous, FindOutcome::Found, 1, "Ocorrência 1"},
      {"80", FindDirection::Next, FindOutcome::Found, 10, "Ocorrência 1 de 1"},
      {"80", FindDirection::Next, FindOutcome::Wrapped, 10,
       "Ocorrência 1 de 1 — Fim do relatório: continua do início"},
      {"80", FindDirection::Previous, FindOutcome::Wrapped, 10,
       "Ocorrência 1 de 1 — Início do relatório: continua do fim"},
      {"3", FindDirection::Next, FindOutcome::Found, 10, "Ocorrência 18 de 18"},
      {"3", FindDirection::Next, FindOutcome::Wrapped, 1,
       "Ocorrência 1 de 18 — Fim do relatório: continua do início"},
      {"3", FindDirection::Previous, FindOutcome::Wrapped, 10,
       "Ocorrência 18 de 18 — Início do relatório: continua do fim"},
      {"999", FindDirection::Next, FindOutcome::NotFound, 10, "Texto não encontrado: \"999\""},
      {"  ", FindDirection::Next, FindOutcome::NoText, 10, "Texto não encontrado: \"999\""},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.text);
    EXPECT_EQ(viewer.find(step.text, step.direction), step.outcome);
    EXPECT_EQ(viewer.AbsolutePageNo(), step.page);
    EXPECT_EQ(viewer.Status(), step.status);
    EXPECT_EQ(viewer.match().has_value(),
              step.outcome == FindOutcome::Found || step.outcome == FindOutcome::Wrapped);
  }
  EXPECT_EQ(watched.page_changes, 5);  // 1 to 2 to 1 to 10, 10 to 1 to 10
  viewer.GotoPage(4);
  EXPECT_EQ(viewer.Status(), "Página 4 de 10") << "a move of the page ends the find's status";
  viewer.find("3", FindDirection::Next);  // from the top of the page shown
  EXPECT_EQ(viewer.AbsolutePageNo(), 4);
  EXPECT_EQ(viewer.Status(), "Ocorrência 4 de 18");
  viewer.end_find();
  EXPECT_FALSE(viewer.match());
  EXPECT_EQ(viewer.Status(), "Página 4 de 10");
}

TEST(PageViewer, FindScrollsAMatchOutOfSightIntoView) {
  Rows rows(80);
  PageViewer viewer(96);
  viewer.set_client_size(500, 200);
  viewer.SetZoomPercentage(100);  // 378 pixels a page: the visible part shows half of it
  viewer.show(&rows.pages);
  ASSERT_EQ(viewer.find("8", FindDirection::Next), FindOutcome::Found);  // row 8, 80-88 mm down
  const double scale = viewer.scale();
  const int top = viewer.page_top() + static_cast<int>(80 * scale);
  const int bottom = viewer.page_top() + static_cast<int>(88 * scale);
  EXPECT_GT(viewer.vertical().position, 0);
  EXPECT_GE(top, 0);
  EXPECT_LE(bottom, 200);
  ASSERT_EQ(viewer.find("1", FindDirection::Next), FindOutcome::Found);  // row 1, at the top
  EXPECT_GE(viewer.page_top() + static_cast<int>(10 * scale), 0);
}

// At 100 % a page is 378 x 378 pixels (96 pixels an inch) with 30 of dead space around it, in a
// visible part of 300 x 200: the page scrolls both ways.
TEST(PageViewer, TheWheelScrollsAndTurnsThePageAtEitherEnd) {
  Rows rows(80);
  PageViewer viewer(96);
  viewer.set_client_size(300, 200);
  viewer.SetZoomPercentage(100);
  viewer.show(&rows.pages);
  const int step = viewer.vertical().increment;
  const int bottom = viewer.vertical().max_position();
  ASSERT_GT(bottom, 6 * step);
  const struct {
    int notches;
    int page;
    int position;
  } steps[] = {
      {1, 1, 0},          // at the top of the first page: nothing above
      {-1, 1, 3 * step},  // down three steps
      {-1, 1, 6 * step},  //
      {1, 1, 3 * step},   // up
      {-100, 1, bottom},  // down to the bottom, not past it
      {-1, 2, 0},         // at the bottom: the top of the next page
      {1, 1, bottom},     // at the top: the bottom of the previous page
  };
  for (const auto& step_case : steps) {
    viewer.wheel(step_case.notches, false, 100, 100);
    EXPECT_EQ(viewer.AbsolutePageNo(), step_case.page) << step_case.notches;
    EXPECT_EQ(viewer.vertical().position, step_case.position) << step_case.notches;
  }
  viewer.LastPage();
  viewer.wheel(-100, false, 100, 100);
  viewer.wheel(-1, false, 100, 100);
  EXPECT_EQ(viewer.AbsolutePageNo(), 10) << "no page after the last";
  EXPECT_EQ(viewer.vertical().position, viewer.vertical().max_position());
}

TEST(PageViewer, CtrlWheelZoomsInStepsAroundThePointer) {
  Rows rows(80);
  PageViewer viewer(96);
  viewer.set_client_size(500, 400);
  viewer.show(&rows.pages);  // page width: 440 pixels for 100 mm, 116 %
  int zoom_changes = 0;
  viewer.on_zoom_change = [&] { ++zoom_changes; };
  const struct {
    int notches;
    int percentage;
  } steps[] = {{1, 150}, {1, 200}, {-1, 150}, {-1, 100}, {-1, 75}, {-1, 50}, {-1, 25}, {-1, 25},
               {1, 50},  {1, 75},  {1, 100},  {1, 150},  {1, 200}, {1, 300}, {1, 400}, {1, 400}};
  for (const auto& step : steps) {
    // The point under the pointer, in mm of the page, before and after the step.
    const int x = 230, y = 170;
    const double scale = viewer.scale();
    const double page_x = (x - viewer.page_left()) / scale,
                 page_y = (y - viewer.page_top()) / scale;
    viewer.wheel(step.notches, true, x, y);
    EXPECT_EQ(viewer.zoom_setting(), ZoomSetting::Percentage);
    EXPECT_EQ(viewer.ZoomPercentage(), step.percentage) << step.notches;
    const double after = viewer.scale();
    // From 150 % on, the page is large enough around the point for it to stay under the pointer
    // (smaller, the scrolling cannot move the page that far and stops at its end).
    if (step.percentage >= 150) {
      EXPECT_NEAR(viewer.page_left() + page_x * after, x, 1) << step.percentage;
      EXPECT_NEAR(viewer.page_top() + page_y * after, y, 1) << step.percentage;
    }
  }
  EXPECT_EQ(zoom_changes, 16);
}

}  // namespace
}  // namespace calha
