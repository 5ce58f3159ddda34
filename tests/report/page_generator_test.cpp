// The page generator on a small report: a 100 x 100 mm page with 10 mm margins, a page header and
// footer 10 mm high (so the body runs from 20 to 80 mm), lots as groups with a 5 mm header and
// footer, and a 10 mm detail band: five rows fit under a lot header, six on a page without one.
#include "report/page_generator.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "report/data_field.h"
#include "report/device.h"
#include "report/image_element.h"
#include "report/label.h"
#include "report/line.h"
#include "report/report_error.h"
#include "report/sub_report.h"
#include "report/system_variable.h"
#include "tests/support/report_fixture.h"

namespace calha {
namespace {

using test::find_text;
using test::FixedMeasurer;
using test::RowPipeline;
using test::texts_starting;

// The tests take each 10-point character as 2 mm wide and one line as 4 mm high, so "abcd"
// measures 8 x 4 mm.
const TextFont kFont{"Arial", 10, false, false};
// The page footer prints this as "05/03/2024 14:07", without the seconds.
const DateTime kPrintedAt = DateTime::from_parts(2024, 3, 5, 14, 7, 30);

// Rows "LOTE, NOME" for lots of the given sizes: lot 1's animals are 1-1, 1-2, ...
std::vector<std::vector<Value>> lots(const std::vector<int>& sizes) {
  // Rows come out lot by lot and in animal order, so the LOTE group sees each lot as one run;
  // lots({3, 8, 1}) gives 12 rows, 1-1 to 3-1.
  std::vector<std::vector<Value>> rows;
  for (std::size_t lot = 0; lot < sizes.size(); ++lot) {
    for (int animal = 1; animal <= sizes[lot]; ++animal) {
      rows.push_back({Value::int64(static_cast<std::int64_t>(lot + 1)),
                      Value::ansi_text(std::to_string(lot + 1) + "-" + std::to_string(animal))});
    }
  }
  return rows;
}

// Members are built in declaration order, so animals and reasons exist before report is given
// animals. The footer's before_print captures this, so a SmallReport has to stay where it was
// built; the tests build it in place and never copy it.
struct SmallReport {
  explicit SmallReport(std::vector<std::vector<Value>> rows)
      : animals({"LOTE", "NOME"}, std::move(rows)), reasons({"MOTIVO"}, {}), report(animals) {
    // A 100 x 100 page with 10 mm margins, which with the 10 mm page header and footer leaves the
    // body 20..80, 60 mm.
    report.page_setup = {100, 100, PageSetup::Orientation::Portrait, 10, 10, 10, 10};
    report.page_header.height = 10;
    report.page_header.add(Label("cabecalho", "Cabeçalho", {0, 0, 0, 0}, kFont));
    report.page_footer.height = 10;
    // Box left 70, plus the 10 mm margin and a width of 10, puts the right-aligned page number's
    // right edge at 90.
    report.page_footer.add(SystemVariable("pagina", SystemVariable::Kind::PageNumber,
                                          {70, 0, 10, 0}, kFont, Alignment::Right));
    report.page_footer.add(
        SystemVariable("emissao", SystemVariable::Kind::PrintDateTime, {0, 0, 0, 0}, kFont));
    // Rows are grouped by LOTE: a change of value closes one lot with its footer and opens the
    // next with its header.
    Group& lot = report.add_group("LOTE");
    lot.new_page = true;
    lot.header.height = 5;
    lot.header.add(DataField("lote", "LOTE", {0, 0, 20, 4}, kFont));
    // Declared 10 mm high, the footer holds the label at 0..5 and the sub-report from 6; the tests
    // show it takes only the label's 5 mm while the sub-report is hidden.
    lot.footer = Band(10, true);
    lot.footer.add(Label("fim", "Fim", {0, 0, 20, 5}, kFont));
    sub_report = &lot.footer.add(SubReport("motivos", {0, 6, 80, 4}, reasons));
    // The sub-report needs 5 mm, plus 5 per reason, plus 2 mm: two reasons take 17 mm and seven
    // take 42.
    sub_report->title.height = 5;
    sub_report->title.add(Label("titulo", "Motivos", {0, 0, 0, 0}, kFont));
    sub_report->detail.height = 5;
    sub_report->detail.add(DataField("motivo", "MOTIVO", {2, 0, 60, 4}, kFont));
    sub_report->summary.height = 2;
    sub_report->summary.add(Line("fecha", {0, 0, 80, 0}, 0.75));
    report.detail.height = 10;
    report.detail.add(DataField("nome", "NOME", {0, 0, 30, 8}, kFont));
    report.summary.height = 10;
    report.summary.add(Label("total", "Total", {0, 0, 0, 0}, kFont));
    // No reasons unless a test says otherwise; the sub-report hides itself when empty.
    lot.footer.before_print = [this] {
      // The event runs while animals still stands on the lot's last row, so the lot read here is
      // the one this footer closes.
      const auto lot_number = animals.current_value("LOTE").as_int64();
      reasons.rows.clear();
      // operator[] yields 0 for a lot no test listed, and inserts it, so such lots get no reasons.
      for (int i = 1; i <= reasons_per_lot[lot_number]; ++i) {
        reasons.rows.push_back(
            {Value::ansi_text("M" + std::to_string(lot_number) + "." + std::to_string(i))});
      }
      // Hiding the empty sub-report is what lets a lot without reasons keep a 5 mm footer.
      sub_report->visible = !reasons.rows.empty();
    };
  }

  // Each call builds a fresh generator over the same report, measurer and print time, and the
  // report's events fire again as it lays out.
  PageGenerator generator() { return PageGenerator(report, measurer, kPrintedAt); }

  RowPipeline animals;
  RowPipeline reasons;
  Report report;
  SubReport* sub_report;
  std::map<std::int64_t, int> reasons_per_lot;
  FixedMeasurer measurer;
};

// Top of each text with the prefix on the page, in drawing order.
std::vector<float> tops(const Page& page, std::string_view prefix) {
  // Drawing order is kept, so the vectors compare positions row by row.
  std::vector<float> found;
  for (const auto& text : texts_starting(page, prefix)) found.push_back(text.box.top);
  return found;
}

// The comparison is exact: only texts whose top is precisely the given value, such as 80 for the
// page footer or 10 for the page header.
std::vector<test::PlacedText> texts_at(const Page& page, float top) {
  std::vector<test::PlacedText> found;
  for (auto& text : test::texts(page)) {
    if (text.box.top == top) found.push_back(text);
  }
  return found;
}

// Matches by prefix, so "1" also catches the page number "1".
std::vector<std::string> names(const Page& page, std::string_view prefix) {
  std::vector<std::string> found;
  for (const auto& text : texts_starting(page, prefix)) found.push_back(text.text);
  return found;
}

TEST(PageGenerator, EveryLotStartsOnANewPageAndALongLotRunsOn) {
  SmallReport small(lots({3, 8, 1}));
  PageGenerator pages = small.generator();
  // Lots 1 and 3 take a page each, and lot 2's eight rows need two: five under its header and
  // three after. That gives four pages.
  ASSERT_EQ(pages.page_count(), 4u);

  const Page& first = *pages.page(0);
  EXPECT_EQ(names(first, "1-"), (std::vector<std::string>{"1-1", "1-2", "1-3"}));
  // The lot header takes 20..25 and rows follow every 10 mm from 25; the footer's label comes
  // right after the third row, at 55.
  EXPECT_EQ(tops(first, "1-"), (std::vector<float>{25, 35, 45}));
  EXPECT_EQ(find_text(first, "Fim")->box.top, 55);
  EXPECT_EQ(names(*pages.page(1), "2-"),
            (std::vector<std::string>{"2-1", "2-2", "2-3", "2-4", "2-5"}));
  // The rest of lot 2 runs from the top of the body: no lot header on a page that continues it.
  EXPECT_EQ(tops(*pages.page(2), "2-"), (std::vector<float>{20, 30, 40}));
  // The lot header's field would print "2", while this page's number prints "3", so no text
  // reading exactly "2" means no header here.
  EXPECT_FALSE(find_text(*pages.page(2), "2").has_value());
  EXPECT_EQ(find_text(*pages.page(2), "Fim")->box.top, 50);
  EXPECT_EQ(names(*pages.page(3), "3-"), (std::vector<std::string>{"3-1"}));
  // Lot 3 has its header at 20, its row at 25 and its footer's label at 35, only 5 mm with no
  // reasons, so the summary starts at 40.
  EXPECT_EQ(find_text(*pages.page(3), "Total")->box.top, 20 + 5 + 10 + 5);
  EXPECT_FALSE(find_text(*pages.page(2), "Total").has_value());

  for (std::size_t i = 0; i < 4; ++i) {
    const Page& page = *pages.page(i);
    EXPECT_EQ(page.number(), static_cast<int>(i + 1));
    EXPECT_EQ(find_text(page, "Cabeçalho")->box.top, 10);
    // Both footer elements stand at the footer's top, 80: the page number first, then the print
    // time, in the order they were added.
    const auto footer = texts_at(page, 80);
    ASSERT_EQ(footer.size(), 2u);
    EXPECT_EQ(footer[0].text, std::to_string(i + 1));
    EXPECT_FLOAT_EQ(footer[0].box.right(), 90);
    EXPECT_EQ(footer[1].text, "05/03/2024 14:07");
  }
  // An index past the last page gives null, not an error.
  EXPECT_EQ(pages.page(4), nullptr);
}

TEST(PageGenerator, AGroupThatAsksForItHasItsHeaderAgainOnEveryPageItRunsOnTo) {
  SmallReport small(lots({3, 8, 1}));
  small.report.groups.front().reprint_header = true;
  small.reasons_per_lot[2] = 7;  // too many for the rest of lot 2's last page
  PageGenerator pages = small.generator();
  // Lot 2's rows 2-6 to 2-8 and its footer fill a third page, and its seven reasons (42 mm from
  // 61) need a fourth, so there are five pages.
  ASSERT_EQ(pages.page_count(), 5u);
  // The first page of each lot has its header once, where the lot starts (the last "1" and "2"
  // are the page numbers).
  EXPECT_EQ(tops(*pages.page(0), "1"), (std::vector<float>{20, 25, 35, 45, 80}));
  EXPECT_EQ(names(*pages.page(1), "2"),
            (std::vector<std::string>{"2", "2-1", "2-2", "2-3", "2-4", "2-5", "2"}));
  // The rest of lot 2 sits under its header again, then its footer; the reasons, moved whole to
  // one more page, sit under the lot's header too.
  const Page& continued = *pages.page(2);
  // The reprinted header takes 20..25, so the continued rows start at 25 instead of 20.
  EXPECT_EQ(find_text(continued, "2")->box.top, 20);
  EXPECT_EQ(tops(continued, "2-"), (std::vector<float>{25, 35, 45}));
  EXPECT_EQ(find_text(continued, "Fim")->box.top, 55);
  const Page& reasons = *pages.page(3);
  EXPECT_EQ(find_text(reasons, "2")->box.top, 20);
  // Only the sub-report moved; the footer's label stayed on the page before.
  EXPECT_FALSE(find_text(reasons, "Fim").has_value());
  EXPECT_EQ(find_text(reasons, "Motivos")->box.top, 25);
  EXPECT_EQ(find_text(reasons, "M2.1")->box.top, 30);
  // Lot 3 starts its own page with its header once; the summary closes no group.
  EXPECT_EQ(names(*pages.page(4), "3"), (std::vector<std::string>{"3", "3-1"}));
}

TEST(PageGenerator, TheLotFooterShrinksWithoutItsSubReportAndGrowsWithIt) {
  SmallReport small(lots({1, 1}));
  small.reasons_per_lot[2] = 2;
  PageGenerator pages = small.generator();
  // Lot 2 starts a page of its own, so there is one page per lot.
  ASSERT_EQ(pages.page_count(), 2u);
  // Lot 1: footer at 35 with no reasons, so only its label's 5 mm: the next band would start at 40.
  EXPECT_TRUE(names(*pages.page(0), "M").empty());
  // Lot 2: footer at 35, sub-report at 35 + 6: title, two reasons, closing rule; the summary
  // follows at 41 + 5 + 2 * 5 + 2 = 58.
  const Page& second = *pages.page(1);
  EXPECT_EQ(find_text(second, "Motivos")->box.top, 41);
  EXPECT_EQ(tops(second, "M2."), (std::vector<float>{46, 51}));
  EXPECT_FLOAT_EQ(find_text(second, "Total")->box.top, 58);
}

TEST(PageGenerator, ASubReportThatDoesNotFitMovesWholeToTheNextPage) {
  SmallReport small(lots({4, 1}));
  small.reasons_per_lot[1] = 2;
  PageGenerator pages = small.generator();
  // The pages are lot 1, then its moved reasons, then lot 2 on a page of its own.
  ASSERT_EQ(pages.page_count(), 3u);
  // Rows 25..65, the footer's label at 65; the sub-report would need 71..88 and moves.
  EXPECT_EQ(find_text(*pages.page(0), "Fim")->box.top, 65);
  EXPECT_TRUE(names(*pages.page(0), "M").empty());
  EXPECT_EQ(find_text(*pages.page(1), "Motivos")->box.top, 20);
  EXPECT_EQ(names(*pages.page(1), "M1."), (std::vector<std::string>{"M1.1", "M1.2"}));
  // Lot 2 still starts a page of its own.
  EXPECT_EQ(names(*pages.page(2), "2-"), (std::vector<std::string>{"2-1"}));
}

TEST(PageGenerator, ASubReportHigherThanAPageRunsOnWithoutLosingARow) {
  SmallReport small(lots({1}));
  small.reasons_per_lot[1] = 20;  // 5 + 100 + 2 mm
  PageGenerator pages = small.generator();
  // Reasons gathered across all pages must appear once each and in order.
  std::vector<std::string> printed;
  for (std::size_t i = 0; i < pages.page_count(); ++i) {
    for (auto& name : names(*pages.page(i), "M1.")) printed.push_back(name);
  }
  ASSERT_EQ(printed.size(), 20u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(printed[i], "M1." + std::to_string(i + 1));
  // It starts where it stands (after the lot's one row) instead of leaving the page empty.
  EXPECT_EQ(find_text(*pages.page(0), "Motivos")->box.top, 41);
}

TEST(PageGenerator, HiddenBandsAndElementsTakeNoPlace) {
  SmallReport small(lots({4}));
  Label& mark = small.report.detail.add(Label("marca", "*", {40, 0, 5, 5}, kFont));
  // The event runs before each detail band and sets both flags on every row, so a setting made for
  // one row never carries into the next.
  small.report.detail.before_print = [&] {
    const std::string text = small.animals.current_value("NOME").as_text();
    small.report.detail.visible = text != "1-2";
    mark.visible = text == "1-3";
  };
  small.report.summary.visible = false;
  PageGenerator pages = small.generator();
  const Page& page = *pages.page(0);
  // The hidden band for 1-2 takes no room, so 1-3 moves up to 35, where 1-2 would have stood.
  EXPECT_EQ(names(page, "1-"), (std::vector<std::string>{"1-1", "1-3", "1-4"}));
  EXPECT_EQ(tops(page, "1-"), (std::vector<float>{25, 35, 45}));
  // Only 1-3's band shows the mark, at that band's top.
  EXPECT_EQ(tops(page, "*"), (std::vector<float>{35}));
  EXPECT_FALSE(find_text(page, "Total").has_value());
}

TEST(PageGenerator, PagesAreLaidOutOnlyAsFarAsAsked) {
  // Fifty lots of three rows, each lot on a new page: fifty pages.
  SmallReport small(lots(std::vector<int>(50, 3)));
  int details = 0;
  small.report.detail.before_print = [&] { ++details; };
  PageGenerator pages = small.generator();
  // Asking for the first page lays out only as far as it; the test allows at most one detail event
  // beyond that page's three rows.
  ASSERT_NE(pages.page(0), nullptr);
  EXPECT_FALSE(pages.complete());
  EXPECT_LE(pages.pages_ready(), 1u);
  EXPECT_LE(details, 4);
  // page_count lays out the rest; a count of 150 detail events means every row ran once and the
  // first page's rows did not run again.
  EXPECT_EQ(pages.page_count(), 50u);
  EXPECT_EQ(details, 150);
  EXPECT_TRUE(pages.complete());
}

// The pages a device was given, by number.
struct PageNumbers : Device {
  void draw_page(const Page& page) override { drawn.push_back(page.number()); }
  std::vector<int> drawn;
};

// Page numbers are 1-based and 0 is taken as 1, and a last page past the end stops at page 50.
// laid_out shows that layout stops at the last page drawn, while a range wholly past the end lays
// out all fifty pages to find nothing there.
TEST(PageGenerator, APageRangeDrawsOnlyItsPagesAndLaysOutNoFurther) {
  const struct {
    std::size_t first, last;
    std::vector<int> drawn;
    std::size_t laid_out;
  } cases[] = {
      {3, 5, {3, 4, 5}, 5},    // within the report
      {7, 7, {7}, 7},          // one page
      {49, 60, {49, 50}, 50},  // past the end: up to the last page
      {0, 2, {1, 2}, 2},       // page 0 is the first
      {51, 52, {}, 50},        // wholly past the end
  };
  for (const auto& c : cases) {
    SmallReport small(lots(std::vector<int>(50, 3)));
    PageGenerator pages = small.generator();
    PageNumbers device;
    // The return value is the number of pages drawn.
    EXPECT_EQ(print_page_range(pages, device, c.first, c.last), c.drawn.size());
    EXPECT_EQ(device.drawn, c.drawn) << c.first << "-" << c.last;
    EXPECT_EQ(pages.pages_ready(), c.laid_out) << c.first << "-" << c.last;
  }
}

// Each page's texts with their places, as a device is given them.
struct PageTexts : Device {
  // Each page becomes one line, "number: text@left,top ...", so two runs can be compared as
  // strings.
  void draw_page(const Page& page) override {
    std::string line = std::to_string(page.number()) + ":";
    for (const auto& text : test::texts(page))
      line += " " + text.text + "@" + std::to_string(text.box.left) + "," +
              std::to_string(text.box.top);
    pages.push_back(line);
  }
  std::vector<std::string> pages;
};

TEST(PageGenerator, AWriterLetsEachPageGoOnceDrawnAndThePagesStayTheSame) {
  // Lots that run on over pages, and reason lists that move to the next page or run over one.
  const std::vector<int> sizes = {4, 1, 9, 1, 13, 2};
  const std::map<std::int64_t, int> reasons = {{1, 2}, {2, 20}, {4, 3}, {6, 1}};
  // Two identical reports: one is kept whole and read by index, the other is printed through
  // print_to_device, and both must give the same texts page by page.
  SmallReport kept_report(lots(sizes));
  kept_report.reasons_per_lot = reasons;
  PageGenerator kept = kept_report.generator();
  PageTexts expected;
  // page_count lays out every page first, and kept holds each one, so page(i) can be read in any
  // order.
  for (std::size_t i = 0; i < kept.page_count(); ++i) expected.draw_page(*kept.page(i));

  SmallReport written_report(lots(sizes));
  written_report.reasons_per_lot = reasons;
  PageGenerator written = written_report.generator();
  struct Writer : PageTexts {
    explicit Writer(PageGenerator& generator) : generator(generator) {}
    void draw_page(const Page& page) override {
      PageTexts::draw_page(page);
      // Page n sits at index n - 1, so n - 2 is the page drawn before this one. Once a page is
      // drawn the generator lets it go, and asking for it again throws.
      if (page.number() > 1) {
        EXPECT_THROW(generator.page(page.number() - 2), std::logic_error);
      }
    }
    PageGenerator& generator;
  } writer(written);
  // It returns the number of pages drawn, which must equal the kept report's count.
  EXPECT_EQ(print_to_device(written, writer), kept.page_count());
  EXPECT_EQ(writer.pages, expected.pages);
  EXPECT_EQ(written.pages_ready(), kept.page_count());
  // The first page is gone as well, while an index past the last still gives null rather than
  // throwing.
  EXPECT_THROW(written.page(0), std::logic_error);
  EXPECT_EQ(written.page(kept.page_count()), nullptr);
}

TEST(PageGenerator, NoRecordsGiveOnePageWithPageHeaderAndFooterOnly) {
  SmallReport small({});
  int report_events = 0;
  small.report.before_print = [&] { ++report_events; };
  PageGenerator pages = small.generator();
  // Even with no rows there is one page, with the page header and both footer texts.
  ASSERT_EQ(pages.page_count(), 1u);
  const Page& page = *pages.page(0);
  EXPECT_TRUE(find_text(page, "Cabeçalho").has_value());
  EXPECT_EQ(texts_at(page, 80).size(), 2u);
  // Neither the summary nor the lot footer prints without a record.
  EXPECT_FALSE(find_text(page, "Total").has_value());
  EXPECT_FALSE(find_text(page, "Fim").has_value());
  // The report's event runs once, with records or without.
  EXPECT_EQ(report_events, 1);
}

TEST(PageGenerator, EventsSeeTheRecordTheirBandPrints) {
  SmallReport small(lots({2, 3}));
  int report_events = 0;
  std::vector<std::string> footers, headers;
  small.report.before_print = [&] { ++report_events; };
  auto& footer = small.report.groups[0].footer;
  // The original is copied out before being replaced, so the new event can still call it to fill
  // the reasons. It is captured by value, because calling footer.before_print inside the new
  // lambda would call that lambda itself.
  auto refresh = footer.before_print;
  footer.before_print = [&, refresh] {
    footers.push_back(small.animals.current_value("NOME").as_text());
    refresh();
  };
  small.report.groups[0].header.before_print = [&] {
    headers.push_back(small.animals.current_value("NOME").as_text());
  };
  PageGenerator pages = small.generator();
  // Called only to make the generator lay out every page.
  pages.page_count();
  EXPECT_EQ(report_events, 1);
  // Each header sees its lot's first row and each footer its last: 1-2 closes lot 1 before 2-1 is
  // read.
  EXPECT_EQ(headers, (std::vector<std::string>{"1-1", "2-1"}));
  EXPECT_EQ(footers, (std::vector<std::string>{"1-2", "2-3"}));
}

TEST(PageGenerator, AFieldTheDataLacksStopsTheReportWithItsName) {
  SmallReport small(lots({1}));
  // The element is named ppPeso, but the error must name the data field, PESO.
  small.report.detail.add(DataField("ppPeso", "PESO", {50, 0, 10, 0}, kFont));
  PageGenerator pages = small.generator();
  try {
    pages.page(0);
    FAIL() << "no error";
  } catch (const ReportError& error) {
    EXPECT_NE(std::string(error.what()).find("PESO"), std::string::npos);
  }
  // After the error the generator counts as complete, so it does no further layout.
  EXPECT_TRUE(pages.complete());
}

TEST(PageGenerator, AutoSizedTextsGrowFromTheirAnchor) {
  struct Case {
    Alignment alignment;
    float left;
  } cases[] = {{Alignment::Left, 10}, {Alignment::Right, 30 - 8}, {Alignment::Centre, 20 - 4}};
  for (const Case& c : cases) {
    SmallReport small(lots({1}));
    TextElement& text =
        small.report.summary.add(Label("x", "abcd", {10, 0, 20, 0}, kFont, c.alignment));
    text.auto_size = true;
    PageGenerator pages = small.generator();
    const auto placed = find_text(*pages.page(0), "abcd");
    ASSERT_TRUE(placed.has_value());
    EXPECT_FLOAT_EQ(placed->box.left, 10 + c.left);  // 10 mm margin
    EXPECT_FLOAT_EQ(placed->box.width, 8);
    EXPECT_FLOAT_EQ(placed->box.height, 4);  // one line of a 10-point font
  }
}

TEST(PageGenerator, TextsWiderThanTheirBoxAreCutWithAnEllipsis) {
  // 10-point characters are 2 mm wide: a 10 mm box holds five.
  struct Case {
    const char* what;
    const char* text;
    Alignment alignment;
    bool keeps_start;
    Bounds bounds;
    bool auto_size;
    double max_width;
    const char* printed;
    float left, width;  // of the printed box, margin included
  } cases[] = {
      {"fits exactly", "abcde", Alignment::Left, false, {10, 0, 10, 0}, false, 0, "abcde", 20, 10},
      {"left keeps its start",
       "abcdefgh",
       Alignment::Left,
       false,
       {10, 0, 10, 0},
       false,
       0,
       "abcd…",
       20,
       10},
      {"centred keeps its start",
       "abcdefgh",
       Alignment::Centre,
       false,
       {10, 0, 10, 0},
       false,
       0,
       "abcd…",
       20,
       10},
      {"right keeps its end",
       "abcdefgh",
       Alignment::Right,
       false,
       {10, 0, 10, 0},
       false,
       0,
       "…efgh",
       20,
       10},
      {"right, asked to keep its start",
       "abcdefgh",
       Alignment::Right,
       true,
       {10, 0, 10, 0},
       false,
       0,
       "abcd…",
       20,
       10},
      {"no blank before the mark",
       "ab  cdefgh",
       Alignment::Left,
       false,
       {10, 0, 10, 0},
       false,
       0,
       "ab…",
       20,
       10},
      {"not one character fits",
       "abcdefgh",
       Alignment::Left,
       false,
       {10, 0, 3, 0},
       false,
       0,
       "…",
       20,
       3},
      {"auto-sized within its limit",
       "abc",
       Alignment::Right,
       false,
       {10, 0, 20, 0},
       true,
       10,
       "abc",
       34,
       6},
      {"auto-sized up to its limit, anchored right",
       "abcdefgh",
       Alignment::Right,
       false,
       {10, 0, 20, 0},
       true,
       10,
       "…efgh",
       30,
       10},
      {"auto-sized without a limit grows",
       "abcdefgh",
       Alignment::Right,
       false,
       {10, 0, 2, 0},
       true,
       0,
       "abcdefgh",
       6,
       16},
      {"no width: as wide as itself",
       "abcdefgh",
       Alignment::Left,
       false,
       {10, 0, 0, 0},
       false,
       0,
       "abcdefgh",
       20,
       16},
  };
  // Placed left and width include the 10 mm margin. For example, auto-sized "abc" right-aligned in
  // the box 10..30 is 6 mm wide, so it starts at 24, or 34 on the page; unlimited "abcdefgh"
  // anchored at 12 is 16 mm wide, so it starts at -4, or 6 on the page.
  for (const Case& c : cases) {
    SmallReport small(lots({1}));
    TextElement& text = small.report.summary.add(Label("x", c.text, c.bounds, kFont, c.alignment));
    text.cut_keeps_start = c.keeps_start;
    text.auto_size = c.auto_size;
    // An auto-sized text takes its width from itself, capped by max_width; a max_width of 0 sets
    // no cap.
    text.max_width = c.max_width;
    PageGenerator pages = small.generator();
    const auto placed = find_text(*pages.page(0), c.printed);
    ASSERT_TRUE(placed.has_value()) << c.what;
    EXPECT_FLOAT_EQ(placed->box.left, c.left) << c.what;
    EXPECT_FLOAT_EQ(placed->box.width, c.width) << c.what;
  }
}

TEST(PageGenerator, AGroupsLastRowGoesWithTheFootersThatWouldNotFitAfterIt) {
  // A 10 mm lot header: five rows fill the body from 30 to 80 exactly.
  const struct {
    // The number of rows in lot 1, the names expected on each page, and the page where Fim prints.
    int rows;
    std::vector<std::string> first_page, second_page;
    std::size_t footer_page;
  } cases[] = {
      {4, {"1-1", "1-2", "1-3", "1-4"}, {"2-1"}, 0},  // rows and totals fit
      {5, {"1-1", "1-2", "1-3", "1-4"}, {"1-5"}, 1},  // the last row goes down with its totals
      {6, {"1-1", "1-2", "1-3", "1-4", "1-5"}, {"1-6"}, 1},  // it was on the next page already
  };
  for (const auto& c : cases) {
    // A one-row lot 2 follows, so there is a second page even when lot 1 fits on the first.
    SmallReport small(lots({c.rows, 1}));
    small.report.groups[0].header.height = 10;
    PageGenerator pages = small.generator();
    EXPECT_EQ(names(*pages.page(0), "1-"), c.first_page) << c.rows;
    const Page& second = *pages.page(1);
    // The first two characters of the first expected name, "1-" or "2-", pick which lot's rows to
    // list.
    EXPECT_EQ(names(second, c.second_page[0].substr(0, 2)), c.second_page) << c.rows;
    const auto footer = find_text(*pages.page(c.footer_page), "Fim");
    ASSERT_TRUE(footer.has_value()) << c.rows;
    // When the footer moved, lot 1's last row went with it to the top of the body, 20, with the 5
    // mm footer at 30 and no lot header above it, since reprint is off.
    if (c.footer_page == 1) {
      EXPECT_EQ(tops(second, "1-"), (std::vector<float>{20})) << c.rows;
      EXPECT_EQ(footer->box.top, 30) << c.rows;
    }
  }
}

TEST(PageGenerator, TheSummaryTakesTheLastRowAndItsFootersAlongRatherThanStandAlone) {
  // In "misses by half a row", the 10 mm header puts the rows at 30..70 and the footer at 70..75,
  // so the 10 mm summary would end at 85. The last row, its footer and the summary move together
  // and start at 20, 30 and 35.
  const struct {
    const char* what;
    double header;
    int reasons;
    bool reprint;
    std::vector<std::string> first_page, second_page;
    float total_top;
  } cases[] = {
      {"fits after the totals", 5, 0, false, {"1-1", "1-2", "1-3", "1-4"}, {}, 70},
      {"misses by half a row", 10, 0, false, {"1-1", "1-2", "1-3"}, {"1-4"}, 20 + 10 + 5},
      {"misses by half a row, the lot's header again",
       10,
       0,
       true,
       {"1-1", "1-2", "1-3"},
       {"1-4"},
       20 + 10 + 10 + 5},
      // The row, its footer with six reasons (5 + 6 + 37 mm) and the summary need 63 mm of 60.
      {"cannot go together", 5, 6, false, {"1-1"}, {}, 20},
  };
  for (const auto& c : cases) {
    // One row when reasons are asked for, four otherwise.
    SmallReport small(lots({c.reasons > 0 ? 1 : 4}));
    small.report.groups[0].header.height = c.header;
    small.report.groups[0].reprint_header = c.reprint;
    small.reasons_per_lot[1] = c.reasons;
    int summaries = 0;
    small.report.summary.before_print = [&] { ++summaries; };
    PageGenerator pages = small.generator();
    // The summary is looked for on the last page, whatever the page count.
    const std::size_t last = pages.page_count() - 1;
    EXPECT_EQ(names(*pages.page(0), "1-"), c.first_page) << c.what;
    const auto total = find_text(*pages.page(last), "Total");
    ASSERT_TRUE(total.has_value()) << c.what;
    EXPECT_FLOAT_EQ(total->box.top, c.total_top) << c.what;
    // Everything fitted on one page, and the checks below compare two pages.
    if (last == 0) continue;
    EXPECT_EQ(names(*pages.page(last), "1-"), c.second_page) << c.what;
    // Fim goes along with the last row; when only the summary moved, the footer stayed behind.
    EXPECT_EQ(find_text(*pages.page(last), "Fim").has_value(), !c.second_page.empty()) << c.what;
    EXPECT_FALSE(find_text(*pages.page(0), "Total").has_value()) << c.what;
  }
}

TEST(PageGenerator, AReprintedHeaderCarriesItsHeadingsOverRowsAndSaysItContinues) {
  SmallReport small(lots({3, 8, 1}));
  Group& lot = small.report.groups.front();
  lot.reprint_header = true;
  lot.header.height = 10;
  // OverRows headings print only on pages where the header stands above the lot's rows;
  // WhenContinued elements print only on pages that carry on a lot from an earlier page.
  lot.header.add(Label("colunas", "Colunas", {30, 5, 0, 0}, kFont)).header_print =
      HeaderPrint::OverRows;
  lot.header.add(Label("continua", "(continua)", {50, 0, 0, 0}, kFont)).header_print =
      HeaderPrint::WhenContinued;
  small.reasons_per_lot[2] = 7;  // too many for the rest of lot 2's last page
  PageGenerator pages = small.generator();
  // As with the reprinted header before: one page for lot 1, three for lot 2, one for lot 3.
  ASSERT_EQ(pages.page_count(), 5u);
  const struct {
    std::size_t page;
    bool headings, continued;
  } cases[] = {
      {0, true, false},  // lot 1 starts
      {1, true, false},  // lot 2 starts
      {2, true, true},   // lot 2's last rows and totals
      {3, false, true},  // lot 2's reasons alone
      {4, true, false},  // lot 3 starts
  };
  for (const auto& c : cases) {
    const Page& page = *pages.page(c.page);
    EXPECT_EQ(find_text(page, "Colunas").has_value(), c.headings) << c.page;
    EXPECT_EQ(find_text(page, "(continua)").has_value(), c.continued) << c.page;
  }
  // Without its headings the header is as high as its other elements (4 mm): the reasons follow.
  EXPECT_EQ(find_text(*pages.page(3), "Motivos")->box.top, 24);
  // Under the reprinted 10 mm header, the continued rows start at 30.
  EXPECT_EQ(tops(*pages.page(2), "2-"), (std::vector<float>{30, 40, 50}));
}

TEST(PageGenerator, AReportWithoutRecordsPrintsItsNoRecordsBandAndTheFieldsOwnValues) {
  for (const bool with_records : {false, true}) {
    // The run is made without rows and with one; the no-data band and the field's fallback value
    // must appear only in the first.
    SmallReport small(with_records ? lots({1}) : std::vector<std::vector<Value>>{});
    small.report.no_data.height = 10;
    small.report.no_data.add(Label("nada", "Nenhum registro", {0, 2, 0, 0}, kFont));
    DataField& lot = small.report.page_header.add(DataField("lote", "LOTE", {40, 0, 20, 0}, kFont));
    // Printed in place of the field's value when there is no record; with a record the field
    // prints lot 1.
    lot.without_record = Value::ansi_text("escolhido");
    PageGenerator pages = small.generator();
    ASSERT_EQ(pages.page_count(), 1u);
    const Page& page = *pages.page(0);
    const auto nothing = find_text(page, "Nenhum registro");
    EXPECT_EQ(nothing.has_value(), !with_records);
    if (nothing) {
      // The body's top, 20, plus the label's 2 mm offset.
      EXPECT_EQ(nothing->box.top, 22);
    }
    const auto lot_in_header = texts_at(page, 10);  // the page header's "Cabeçalho", then the lot
    ASSERT_EQ(lot_in_header.size(), 2u);
    EXPECT_EQ(lot_in_header[1].text, with_records ? "1" : "escolhido");
  }
}

TEST(PageGenerator, PicturesKeepTheirAspectCentredInTheirBox) {
  SmallReport small(lots({1}));
  auto& logo = small.report.page_header.add(ImageElement("logo", {40, 0, 40, 10}));
  auto picture = std::make_shared<Image>();
  picture->width = 100;
  picture->height = 50;
  // 100 x 50 pixels, twice as wide as high.
  picture->pixels.assign(100 * 50, 0xFF000000);
  logo.picture = picture;
  PageGenerator pages = small.generator();
  const auto images = test::items_of<ImageItem>(*pages.page(0));
  ASSERT_EQ(images.size(), 1u);
  // The box is 40 x 10 at left 40. The 2:1 picture scales to 20 x 10, fills the height and is
  // centred across, (40 - 20) / 2 = 10 mm in, which with the 10 mm margin gives 60.
  EXPECT_FLOAT_EQ(images[0].box.left, 10 + 40 + 10);
  EXPECT_FLOAT_EQ(images[0].box.top, 10);
  EXPECT_FLOAT_EQ(images[0].box.width, 20);
  EXPECT_FLOAT_EQ(images[0].box.height, 10);
  // The page holds the very same shared picture, compared by pointer.
  EXPECT_EQ(pages.page(0)->images()[images[0].image], picture);
}

TEST(PageGenerator, BandHighRulesFollowTheBand) {
  SmallReport small(lots({2}));
  // A rule at x 35 that spans the height of its band, whatever that height is.
  small.report.detail.add(Line::band_high("regua", 35, 0.75));
  PageGenerator pages = small.generator();
  const auto lines = test::items_of<LineItem>(*pages.page(0));
  ASSERT_GE(lines.size(), 2u);
  // 35 plus the 10 mm margin.
  EXPECT_FLOAT_EQ(lines[0].x1, 45);
  // The first row's band runs 25..35, so its rule ends where the second row's begins.
  EXPECT_FLOAT_EQ(lines[0].y1, 25);
  EXPECT_FLOAT_EQ(lines[0].y2, 35);
  EXPECT_FLOAT_EQ(lines[1].y1, 35);
  EXPECT_FLOAT_EQ(lines[0].weight, 0.75f);
}

}  // namespace
}  // namespace calha
