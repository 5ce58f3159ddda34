// The bleeding-trough layout read back from the display list: every element where the design puts
// it, in its font and alignment, on two lots (the first with reasons, the second without), and
// the layout's own cases: each lot from a new page, the reason sub-report moved whole, no records.
#include "reports/calha/report_relatorio.h"

#include <gtest/gtest.h>

#include <cmath>

#include "report/page_generator.h"
#include "tests/reports/calha/relatorio_rows.h"
#include "tests/support/report_fixture.h"

namespace calha {
namespace {

using test::Animal;
using test::Lot;
using test::RelatorioFixture;

// Expected lefts in the tables below are measured from this margin; each check adds kLeft before
// comparing with the item's box, while tops are absolute page positions.
constexpr double kLeft = 6.35;  // the left margin
// Passed to the page generator as the print time; the footer case expects it shown to the minute,
// without seconds.
const DateTime kPrintedAt = DateTime::from_parts(2024, 3, 5, 14, 7, 30);

// Band tops on the pages of the two-lot report: 3 animals and 2 reasons, then 1 animal.
constexpr double kPageHeader = 6.35, kGroupHeader = 42.333, kFirstDetail = 62.706;
// Each detail row is 3.969 mm high, so lot 1's footer starts right under its three rows: 62.706 +
// 3 × 3.969 = 74.613.
constexpr double kRow = 3.969, kLot1Footer = kFirstDetail + 3 * kRow;
constexpr double kTitle = kLot1Footer + 8.467, kReason = kTitle + 7.673;
// Lot 2 has one row on page 2, so its footer is at 66.675. The summary starts 6.35 lower (73.025),
// the height of the totals box, so it sits right under lot 2's totals.
constexpr double kLot2Footer = kFirstDetail + kRow, kSummary = kLot2Footer + 6.35;
// Works out to 184.150 mm, the point the page-break cases below treat as the end of the room for
// rows, totals and summary.
constexpr double kPageFooter = 210.079 - 19.05 - 6.879;

// Lot 1 has three animals and two reason rows. Lot 2 has one animal and no reasons, which puts it
// on its own page. Only animals 2 and 3 carry anomaly text, matching the expected totals: lot 1
// has 1 conforming and 2 not, and the summary has 2, 2 and 4.
std::vector<Lot> two_lots() {
  return {{17,
           1,
           {{1, "BR0001"},
            {2, "BR0002", "105000123", "ABS, CTV", "FEMEA", std::nullopt},
            {3, "BR0003", "105000124", "LES"}},
           {{"  1 - Abscesso", 2}, {"  4 - Contusão", 1}}},
          {23, 2, {{4, "BR0004", "105000125"}}, {}}};
}

// Style letters may come in any order: 'b' sets bold, 'i' sets italic, "bi" sets both, and an
// empty string gives the regular face.
TextFont arial(double size, const char* style = "") {
  const std::string s = style;
  return {"Arial", size, s.find('b') != std::string::npos, s.find('i') != std::string::npos};
}

// Members are built in declaration order, so fixture and measurer exist before pages takes them.
// Several tests change fixture fields after construction and still expect them in the output, so
// they rely on pages being laid out only when first asked for.
struct Generated {
  RelatorioFixture fixture;
  test::FixedMeasurer measurer{test::kArialWidthPerPoint};
  PageGenerator pages;
  explicit Generated(std::vector<Lot> lots, std::string filtro = "< Todos >")
      : fixture(std::move(lots), std::move(filtro)),
        pages(fixture.layout.report, measurer, kPrintedAt) {}
};

// The text item with this text whose top is `top` (mm), if any.
std::optional<TextItem> text_at(const Page& page, std::string_view text, double top) {
  // Returns the first match only. The text must be equal, not a prefix, and the top may differ by
  // less than 1e-3 mm, so callers pass band top plus offset.
  for (const DisplayItem& item : page.items()) {
    const auto* run = std::get_if<TextItem>(&item);
    if (run && page.text(*run) == text && std::fabs(run->box.top - top) < 1e-3) return *run;
  }
  return std::nullopt;
}

// Each case names a band and the item's offset inside it. The item is looked up by text at band +
// top, then its left, width, font and alignment are compared.
TEST(ReportRelatorio, EveryTextWhereTheLayoutPutsIt) {
  Generated report(two_lots());
  ASSERT_EQ(report.pages.page_count(), 2u);
  // This sentinel width turns off the width check for texts whose box grows with the text.
  constexpr double kAuto = -1;  // as wide as the text
  constexpr Alignment L = Alignment::Left, R = Alignment::Right, C = Alignment::Centre;
  struct Case {
    int page;
    const char* text;
    double band, left, top, width;
    TextFont font;
    Alignment alignment;
  } cases[] = {
      // Page header
      {1, "Relatório de Calha de Sangria", kPageHeader, 209.286, 11.906, 73.554, arial(14, "b"), R},
      {1, "Linha Produção:", kPageHeader, 9.525, 19.579, 24.871, arial(8, "b"), R},
      {1, "Abate Bovinos", kPageHeader, 35.190, 19.315, 124.354, arial(8), L},
      {1, "Data do Abate:", kPageHeader, 11.906, 23.813, 22.490, arial(8, "b"), R},
      {1, "14/12/2026", kPageHeader, 35.190, 23.813, 34.660, arial(8), L},
      {1, "Lote:", kPageHeader, 24.871, 27.781, 9.525, arial(8, "b"), R},
      {1, "< Todos >", kPageHeader, 35.190, 27.781, 34.660, arial(8), L},
      {1, "Procedência:", kPageHeader, 13.758, 31.750, 20.638, arial(8, "b"), R},
      {1, "< Todas >", kPageHeader, 35.190, 31.750, 140.229, arial(8), L},
      {1, "R03", kPageHeader, 275.696, 30.163, 7.144, arial(11, "b"), R},
      {2, "Relatório de Calha de Sangria", kPageHeader, 209.286, 11.906, 73.554, arial(14, "b"), R},
      // Lot header
      {1, "Lote:", kGroupHeader, 27.231, 1.323, 6.900, arial(8, "bi"), R},
      {1, "1", kGroupHeader, 35.190, 1.323, 10.054, arial(8, "i"), L},
      {1, "(A) União Europeia", kGroupHeader, 166.688, 1.323, 114.300, arial(8, "i"), R},
      {1, "Pecuarista:", kGroupHeader, 15.875, 5.821, 18.256, arial(8, "bi"), R},
      {1, "João da Silva", kGroupHeader, 35.190, 5.821, 113.506, arial(8, "i"), L},
      {1, "Propriedade Rural:", kGroupHeader, 3.969, 10.054, 30.163, arial(8, "bi"), R},
      {1, "Fazenda Boa Vista - Rio Verde/GO", kGroupHeader, 35.190, 10.054, 114.036, arial(8, "i"),
       L},
      {2, "2", kGroupHeader, 35.190, 1.323, 10.054, arial(8, "i"), L},
      // Heading cells' texts, 0.794 mm inside each cell
      {1, "Seq.", kGroupHeader, 0.794, 15.875, 10.318, arial(9, "b"), R},
      {1, "Número do Brinco", kGroupHeader, 12.436, 15.875, 29.633, arial(9, "b"), L},
      {1, "SISBOV", kGroupHeader, 43.392, 15.875, 33.337, arial(9, "bi"), L},
      {1, "Idade", kGroupHeader, 78.052, 15.875, 31.485, arial(9, "b"), L},
      {1, "Sexo", kGroupHeader, 110.860, 15.875, 27.252, arial(9, "b"), C},
      {1, "Raça", kGroupHeader, 139.436, 15.875, 25.929, arial(9, "b"), L},
      {1, "Motivo", kGroupHeader, 166.688, 15.875, 116.681, arial(9, "b"), C},
      // Detail: the first animal (no document, no anomalies), the second (both, no breed)
      {1, "1", kFirstDetail, 1.323, 0, 8.996, arial(7), R},
      {1, "BR0001", kFirstDetail, 13.758, 0, 26.723, arial(7), C},
      {1, "S/DIA", kFirstDetail, 43.656, 0, 32.015, arial(7), C},
      {1, "12 A 24 MESES", kFirstDetail, 77.523, 0.529, 32.279, arial(7), C},
      {1, "MACHO", kFirstDetail, 111.654, 0, 26.194, arial(7), C},
      {1, "NELORE", kFirstDetail, 139.965, 0, 25.135, arial(7), C},
      {1, "105000123", kFirstDetail + kRow, 43.656, 0, 32.015, arial(7), C},
      {1, "FEMEA", kFirstDetail + kRow, 111.654, 0, 26.194, arial(7), C},
      {1, "ABS, CTV", kFirstDetail + kRow, 168.805, 0, 113.506, arial(7), L},
      // Lot footer: lot 1 has one conforming and two non-conforming animals
      {1, "Total Conforme:", kLot1Footer, 2.117, 1.058, 25.135, arial(8, "b"), R},
      {1, "1", kLot1Footer, 28.575, 1.058, 26.194, arial(8, "i"), L},
      {1, "Total Não Conforme:", kLot1Footer, 74.083, 1.058, 30.692, arial(8, "b"), R},
      {1, "2", kLot1Footer, 105.834, 1.058, 26.194, arial(8, "i"), L},
      // Reason sub-report
      {1, "Motivo Desclassificação", kTitle, 2.646, 2.117, kAuto, arial(8), L},
      {1, "Total", kTitle, 177.800, 2.117, kAuto, arial(8), L},
      {1, "  1 - Abscesso", kReason, 2.117, 0.794, 167.746, arial(8), L},
      {1, "2", kReason, 176.213, 0.794, 7.938, arial(8), R},
      {1, "  4 - Contusão", kReason + 4.763, 2.117, 0.794, 167.746, arial(8), L},
      // Summary after the last lot: 2 conforming, 2 non-conforming, 4 in all
      {2, "Conforme", kSummary, 13.494, 7.673, kAuto, arial(8, "b"), R},
      {2, "2", kSummary, 47.361, 7.673, 26.194, arial(8), R},
      {2, "Não Conforme", kSummary, 8.202, 12.171, kAuto, arial(8, "b"), R},
      {2, "2", kSummary, 47.361, 12.171, 26.194, arial(8), R},
      {2, "Total", kSummary, 20.108, 16.669, kAuto, arial(8, "b"), R},
      {2, "4", kSummary, 47.361, 16.669, 26.194, arial(8), R},
      // Page footer
      {1, "BRIMVALE - Software", kPageFooter, 0, 0.529, kAuto, {"Verdana", 9, false, false}, L},
      {1, "Usuário:", kPageFooter, 95.250, 0.529, kAuto, arial(10), L},
      {1, "CALHA", kPageFooter, 109.273, 0.529, kAuto, arial(10), L},
      {1, "Emissão:", kPageFooter, 210.873, 0.529, kAuto, arial(10), L},
      {1, "05/03/2024 14:07", kPageFooter, 226.219, 0.529, kAuto, arial(10), L},
      {1, "Página:", kPageFooter, 260.880, 0.265, kAuto, arial(10), L},
      {1, "1", kPageFooter, 273.580, 0.265, 10.583, arial(10), R},
      {2, "2", kPageFooter, 273.580, 0.265, 10.583, arial(10), R},
  };
  // The trace names the text, page and absolute top, so a failing row in the table can be found.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " on page " + std::to_string(c.page) + " at " +
                 std::to_string(c.band + c.top));
    // Case pages count from 1, and the generator's pages from 0.
    const Page& page = *report.pages.page(c.page - 1);
    const auto item = text_at(page, c.text, c.band + c.top);
    ASSERT_TRUE(item.has_value());
    EXPECT_NEAR(item->box.left, kLeft + c.left, 1e-3);
    // Only fixed-width boxes are checked; kAuto cases compare just left, font and alignment.
    if (c.width != kAuto) {
      EXPECT_NEAR(item->box.width, c.width, 1e-3);
    }
    EXPECT_EQ(page.font(item->font), c.font);
    EXPECT_EQ(item->alignment, c.alignment);
  }
}

// The inspection line is right-aligned, so its right edge stays at 266.171 + 4.390 from the margin
// whatever the length of the text.
TEST(ReportRelatorio, TheInspectionLineEndsWhereItsFieldNameEnded) {
  Generated report(two_lots());
  const Page& page = *report.pages.page(0);
  const auto sif =
      text_at(page, "Serviço de Inspeção Federal - 2500 - Unidade Barretos", kPageHeader + 30.956);
  ASSERT_TRUE(sif.has_value());
  EXPECT_NEAR(sif->box.right(), kLeft + 266.171 + 4.390, 1e-3);
  EXPECT_EQ(page.font(sif->font), arial(8, "i"));
  EXPECT_EQ(sif->alignment, Alignment::Right);
}

// A lot whose every text column holds a long text (200 characters after its prefix).
std::vector<Lot> long_texts() {
  // Prefix first, then 200 copies of one character. The start of a cut text shows the prefix and
  // the end shows the filler, so the tests can tell which end was kept.
  const auto long_text = [](const std::string& prefix, char c) {
    return prefix + std::string(200, c);
  };
  // The ten-digit sequence is wider than the Seq. cell, so the right-aligned number column
  // overflows too.
  Animal animal{1234567890,          long_text("BR", 'B'),
                long_text("", '9'),  long_text("ABS ", 'A'),
                long_text("F", 'F'), long_text("NEL", 'N')};
  // The fifth element gives header texts by field name, each long enough to overflow its box.
  return {{17,
           1,
           {animal},
           {{long_text("  1 - ", 'M'), 1}},
           {{"PECUARISTA", long_text("João ", 'P')},
            {"PROPRIEDADE_RURAL", long_text("Fazenda ", 'R')},
            {"DESTINO", long_text("(SISBOV) ", 'D')},
            {"SIF", long_text("Serviço de Inspeção Federal - 2500 - ", 'L')}}}};
}

TEST(ReportRelatorio, TheInspectionLineStopsAtTheEndOfTheOriginBox) {
  Generated report(long_texts());
  const Page& page = *report.pages.page(0);
  const auto sif = test::texts_starting(page, "Serviço de Inspeção Federal - 2500 - LLL");
  ASSERT_EQ(sif.size(), 1u);
  EXPECT_NEAR(sif[0].box.right(), kLeft + 266.171 + 4.390, 1e-3);
  EXPECT_NEAR(sif[0].box.left, kLeft + 35.190 + 140.229, 1e-3);  // the origin box's end
  EXPECT_TRUE(sif[0].text.ends_with("L…"));
  EXPECT_LE(report.measurer.text_width(arial(8, "i"), sif[0].text), sif[0].box.width + 0.01);
}

// Every overflowing field is checked for three things: the side its alignment keeps, its box, and
// whether the cut leaves as many characters as fit.
TEST(ReportRelatorio, ATextCutToItsBoxShowsTheCut) {
  Generated report(long_texts());
  // A 200-character origin filter makes the Procedência value overflow as well.
  report.fixture.listaProcedenciaFiltro = std::string(200, 'O');
  const Page& page = *report.pages.page(0);
  // "starts" and "ends" show which end survives. Left and centred texts keep their start and end
  // in "…", while the right-aligned sequence keeps its end and begins with "…".
  const struct {
    const char* what;
    const char* starts;
    const char* ends;
    double left, width;
  } cases[] = {
      {"origins, left", "OOO", "O…", 35.190, 140.229},
      {"rancher, left", "João PPP", "P…", 35.190, 113.506},
      {"farm, left", "Fazenda RRR", "R…", 35.190, 114.036},
      {"destination, right-aligned, keeps its class", "(SISBOV) DDD", "D…", 166.688, 114.300},
      {"sequence, right-aligned, keeps its end", "…", "567890", 1.323, 8.996},
      {"ear tag, centred, keeps its start", "BRBBB", "B…", 13.758, 26.723},
      {"document, centred", "999", "9…", 43.656, 32.015},
      {"sex, centred", "FFF", "F…", 111.654, 26.194},
      {"breed, centred", "NELNNN", "N…", 139.965, 25.135},
      {"anomalies, left", "ABS AAA", "A…", 168.805, 113.506},
      {"disqualification reason, left", "  1 - MMM", "M…", 2.117, 167.746},
  };
  for (const auto& c : cases) {
    std::optional<TextItem> found;
    // The last item matching both ends wins; the prefixes are distinct enough that each case finds
    // its own field.
    for (const TextItem& item : test::items_of<TextItem>(page)) {
      const std::string_view text = page.text(item);
      if (text.starts_with(c.starts) && text.ends_with(c.ends)) found = item;
    }
    ASSERT_TRUE(found.has_value()) << c.what;
    EXPECT_NEAR(found->box.left, kLeft + c.left, 1e-3) << c.what;
    EXPECT_NEAR(found->box.width, c.width, 1e-3) << c.what;
    // As much as fits: the cut text fits its box, one more character would not.
    const double width = report.measurer.text_width(page.font(found->font), page.text(*found));
    EXPECT_LE(width, c.width + 0.01) << c.what;
    // "x" stands for one more character: adding its width must overflow the box, so the cut did
    // not drop more than needed.
    EXPECT_GT(width + report.measurer.text_width(page.font(found->font), "x"), c.width) << c.what;
  }
}

// Boxes are matched by position and size within 1e-3 mm. Fill and pen are then checked apart, so a
// wrong colour reports as a colour, not as a missing box.
TEST(ReportRelatorio, BoxesAndRulesWhereTheLayoutPutsThem) {
  Generated report(two_lots());
  ASSERT_EQ(report.pages.page_count(), 2u);
  // An empty colour means the box has no fill. Grey boxes with pen 0 are drawn without a border.
  const std::optional<Colour> none, light_grey = Colour{239, 239, 239},
                                    grey = Colour{226, 226, 226};
  struct RectCase {
    int page;
    double left, top, width, height;
    std::optional<Colour> fill;
    float pen;
  } rects[] = {
      {1, 0, kPageHeader + 18.519, 284.163, 17.463, none, 0.75f},
      {1, 275.167, kPageHeader + 28.840, 8.731, 6.615, kSilver, 0},
      {1, 0, kGroupHeader, 284.163, 15.346, light_grey, 0.75f},
      {1, 0, kGroupHeader + 15.081, 11.906, 5.292, none, 0.75f},
      {1, 11.642, kGroupHeader + 15.081, 31.221, 5.292, none, 0.75f},
      {1, 42.598, kGroupHeader + 15.081, 34.925, 5.292, none, 0.75f},
      {1, 77.258, kGroupHeader + 15.081, 33.073, 5.292, none, 0.75f},
      {1, 110.066, kGroupHeader + 15.081, 28.840, 5.292, none, 0.75f},
      {1, 138.642, kGroupHeader + 15.081, 27.517, 5.292, none, 0.75f},
      {1, 165.894, kGroupHeader + 15.081, 118.269, 5.292, none, 0.75f},
      {1, 0, kLot1Footer, 284.163, 6.350, none, 0.75f},
      {1, 0, kTitle, 188.384, 7.673, light_grey, 0.75f},
      {2, 0, kLot2Footer, 284.163, 6.350, none, 0.75f},
      {2, 0, kSummary + 6.615, 35.719, 15.081, grey, 0},
      {2, 0, kSummary + 6.615, 80.169, 15.081, none, 0.75f},
  };
  for (const RectCase& c : rects) {
    SCOPED_TRACE("box at " + std::to_string(c.left) + ", " + std::to_string(c.top));
    const auto found = test::items_of<RectItem>(*report.pages.page(c.page - 1));
    const auto match = std::find_if(found.begin(), found.end(), [&](const RectItem& r) {
      return std::fabs(r.box.left - (kLeft + c.left)) < 1e-3 &&
             std::fabs(r.box.top - c.top) < 1e-3 && std::fabs(r.box.width - c.width) < 1e-3 &&
             std::fabs(r.box.height - c.height) < 1e-3;
    });
    // ASSERT rather than EXPECT, since the next lines read the matched item.
    ASSERT_NE(match, found.end());
    EXPECT_EQ(match->fill, c.fill);
    EXPECT_EQ(match->pen_weight, c.pen);
  }

  struct LineCase {
    int page;
    double x1, y1, x2, y2;
  };
  std::vector<LineCase> lines = {
      {1, 0, kPageFooter, 284.163, kPageFooter},
      {1, 173.302, kTitle, 173.302, kReason},
      {1, 0, kReason, 0, kReason + 4.763},
      {1, 173.302, kReason, 173.302, kReason + 4.763},
      {1, 188.119, kReason, 188.119, kReason + 4.763},
      {1, 0, kReason + 2 * 4.763, 188.384, kReason + 2 * 4.763},
      {2, 35.454, kSummary + 6.615, 35.454, kSummary + 6.615 + 15.081},
      {2, 0, kSummary + 11.377, 80.169, kSummary + 11.377},
      {2, 0, kSummary + 15.875, 80.169, kSummary + 15.875},
  };
  // Vertical rules of the detail grid, spanning the first detail row: the left edge, the column
  // separators and the right edge.
  for (double x : {0.0, 11.642, 42.598, 77.258, 110.067, 138.642, 165.894, 283.898}) {
    lines.push_back({1, x, kFirstDetail, x, kFirstDetail + kRow});  // the grid's columns
  }
  for (const LineCase& c : lines) {
    SCOPED_TRACE("rule from " + std::to_string(c.x1) + ", " + std::to_string(c.y1));
    const auto found = test::items_of<LineItem>(*report.pages.page(c.page - 1));
    const auto match = std::find_if(found.begin(), found.end(), [&](const LineItem& l) {
      return std::fabs(l.x1 - (kLeft + c.x1)) < 1e-3 && std::fabs(l.y1 - c.y1) < 1e-3 &&
             std::fabs(l.x2 - (kLeft + c.x2)) < 1e-3 && std::fabs(l.y2 - c.y2) < 1e-3;
    });
    ASSERT_NE(match, found.end());
    // Every rule in the report is drawn at 0.75.
    EXPECT_EQ(match->weight, 0.75f);
  }
}

TEST(ReportRelatorio, TheLogoIsReadOnceAndDrawnStretchedOnEveryPage) {
  Generated report(two_lots());
  // A 300 × 100 picture, 3:1, in one colour; only its proportions matter to the checks.
  auto logo = std::make_shared<Image>();
  logo->width = 300;
  logo->height = 100;
  logo->pixels.assign(300 * 100, 0xFF1F5C2E);
  report.fixture.logo = logo;
  ASSERT_EQ(report.pages.page_count(), 2u);
  // The same picture is drawn on both pages but read from the fixture once.
  EXPECT_EQ(report.fixture.logo_reads, 1);
  for (std::size_t i = 0; i < 2; ++i) {
    const auto images = test::items_of<ImageItem>(*report.pages.page(i));
    ASSERT_EQ(images.size(), 1u);
    // 48.948 x 16.669 holds a 3:1 picture 48.948 wide and 16.316 high, centred in the height.
    EXPECT_NEAR(images[0].box.left, kLeft, 1e-3);
    EXPECT_NEAR(images[0].box.width, 48.948, 1e-3);
    EXPECT_NEAR(images[0].box.height, 16.316, 1e-3);
    // The picture fills the 48.948 width, so it is 48.948 / 3 = 16.316 high. The leftover 0.353 of
    // the 16.669 box is split, giving 6.35 + 1.058 + 0.1765 = 7.5845.
    EXPECT_NEAR(images[0].box.top, kPageHeader + 1.058 + (16.669 - 16.316) / 2, 1e-3);
  }
}

TEST(ReportRelatorio, ALotWithoutReasonsPrintsItsTotalsAndNoSubReport) {
  Generated report(two_lots());
  const Page& second = *report.pages.page(1);
  EXPECT_TRUE(text_at(second, "Total Conforme:", kLot2Footer + 1.058).has_value());
  // No text on page 2 may be the reason title, since lot 2 lists no reasons.
  for (const auto& text : test::texts(second)) EXPECT_NE(text.text, "Motivo Desclassificação");
}

TEST(ReportRelatorio, AReasonListThatDoesNotFitMovesWholeToTheNextPage) {
  // 28 animals fill lot 1's first page down to 173.838 mm; its totals box still fits (to 180.188)
  // but the reasons (from 182.305) do not: they open page 2, and lot 2 starts page 3.
  std::vector<Lot> lots = two_lots();
  // Lot 1 keeps its two reasons but gets 28 tag-only animals. Its rows end at 62.706 + 28 × 3.969
  // = 173.838.
  lots[0].animals.clear();
  for (int i = 1; i <= 28; ++i) lots[0].animals.push_back({i, "BR" + std::to_string(i)});
  Generated report(lots);
  ASSERT_EQ(report.pages.page_count(), 3u);
  const Page& first = *report.pages.page(0);
  EXPECT_TRUE(text_at(first, "Total Conforme:", kFirstDetail + 28 * kRow + 1.058).has_value());
  for (const auto& text : test::texts(first)) EXPECT_NE(text.text, "Motivo Desclassificação");
  // Page 2 still says which lot it continues: the lot box marked as continued, without column
  // headings over no rows, then the reasons right under the box.
  const Page& second = *report.pages.page(1);
  EXPECT_TRUE(text_at(second, "Lote:", kGroupHeader + 1.323).has_value());
  EXPECT_TRUE(text_at(second, "(continuação)", kGroupHeader + 1.323).has_value());
  EXPECT_FALSE(text_at(second, "Número do Brinco", kGroupHeader + 15.081 + 0.794).has_value());
  // 42.333 + 15.346 = 57.679, the bottom of the grey lot box. On a continued page with no rows,
  // the reasons start right there.
  constexpr double kReasonsTop = kGroupHeader + 15.346;
  EXPECT_TRUE(text_at(second, "Motivo Desclassificação", kReasonsTop + 2.117).has_value());
  // The second reason row: below the 7.673 title and one 4.763 reason row, plus the 0.794 text
  // offset inside the row.
  EXPECT_TRUE(text_at(second, "  4 - Contusão", kReasonsTop + 7.673 + 4.763 + 0.794).has_value());
  EXPECT_TRUE(text_at(second, "Relatório de Calha de Sangria", kPageHeader + 11.906).has_value());
  // Lot 2 opens page 3 with its first row at the usual detail top, as on any lot's first page.
  EXPECT_TRUE(text_at(*report.pages.page(2), "BR0004", kFirstDetail).has_value());
}

// Lot 1 of `animals` animals (no reasons), then, unless it is the last, lot 2 of one.
std::vector<Lot> lot_of(int animals, bool last) {
  std::vector<Lot> lots = two_lots();
  // With no reasons, only the totals box and the summary compete with the rows for room.
  lots[0].reasons.clear();
  lots[0].animals.clear();
  for (int i = 1; i <= animals; ++i) lots[0].animals.push_back({i, "BR" + std::to_string(i)});
  // Dropping lot 2 makes lot 1 the last lot, so the summary follows its totals.
  if (last) lots.pop_back();
  return lots;
}

// The ear tags of lot 1 on a page ("BR" and digits), in order.
std::vector<std::string> tags(const Page& page) {
  std::vector<std::string> found;
  for (const auto& text : test::texts_starting(page, "BR")) {
    // Only "BR" followed by digits counts as a tag. Other texts starting with those letters, such
    // as the footer's software line, are skipped.
    if (text.text.find_first_not_of("0123456789", 2) == std::string::npos)
      found.push_back(text.text);
  }
  return found;
}

// The totals box never stands alone on a page. If it does not fit after the rows, the last row
// moves with it. For 29 rows, 62.706 + 29 × 3.969 + 6.350 = 184.157 misses 184.150, so 28 rows
// stay.
TEST(ReportRelatorio, TotalsAreNeverOrphaned) {
  // 30 rows fill a lot's first page (to 181.776 of 184.150 mm); the totals box is 6.350 high and
  // the summary 23.813: 22 rows leave room for both, 23 miss the summary by 0.006 mm.
  const struct {
    const char* what;
    int animals;
    bool last_lot;
    int rows_on_first_page;
    bool totals_on_first_page, summary_on_first_page;
  } cases[] = {
      {"rows and totals fit", 28, false, 28, true, false},
      {"rows fill the page: the last goes down with the totals", 30, false, 29, false, false},
      {"the totals would miss by a hair", 29, false, 28, false, false},
      {"rows, totals and summary fit", 22, true, 22, true, true},
      {"the summary misses by a fraction of a row", 23, true, 22, false, false},
  };
  for (const auto& c : cases) {
    Generated report(lot_of(c.animals, c.last_lot));
    const Page& first = *report.pages.page(0);
    EXPECT_EQ(tags(first).size(), static_cast<std::size_t>(c.rows_on_first_page)) << c.what;
    // The totals follow the rows kept on the page, whatever their count.
    const double totals_top = kFirstDetail + c.rows_on_first_page * kRow;
    EXPECT_EQ(text_at(first, "Total Conforme:", totals_top + 1.058).has_value(),
              c.totals_on_first_page)
        << c.what;
    // The summary title sits 7.673 into the summary band, which starts under the 6.350 totals box.
    EXPECT_EQ(text_at(first, "Conforme", totals_top + 6.350 + 7.673).has_value(),
              c.summary_on_first_page)
        << c.what;
    // Nothing moved, so there is no continued page to check.
    if (c.totals_on_first_page) continue;
    // The next page continues the lot: its box, the headings over the rows moved, the totals.
    const Page& second = *report.pages.page(1);
    const std::vector<std::string> moved = tags(second);
    ASSERT_FALSE(moved.empty()) << c.what;
    // Moved rows keep their order, so the page ends with the lot's last animal.
    EXPECT_EQ(moved.back(), "BR" + std::to_string(c.animals)) << c.what;
    EXPECT_TRUE(text_at(second, "(continuação)", kGroupHeader + 1.323).has_value()) << c.what;
    EXPECT_TRUE(text_at(second, "Número do Brinco", kGroupHeader + 15.875).has_value()) << c.what;
    const double second_totals = kFirstDetail + moved.size() * kRow;
    EXPECT_TRUE(text_at(second, "Total Conforme:", second_totals + 1.058).has_value()) << c.what;
    if (c.last_lot) {
      EXPECT_TRUE(text_at(second, "Conforme", second_totals + 6.350 + 7.673).has_value()) << c.what;
    }
  }
}

TEST(ReportRelatorio, TheLotBoxSaysItContinuesOnlyWhereItDoes) {
  // 30 rows fill page 1 (to 181.776), so 15 of the 45 go on.
  Generated report(lot_of(45, true));  // 30 rows on page 1, 15 on page 2
  ASSERT_EQ(report.pages.page_count(), 2u);
  EXPECT_FALSE(text_at(*report.pages.page(0), "(continuação)", kGroupHeader + 1.323).has_value());
  const Page& second = *report.pages.page(1);
  const auto mark = text_at(second, "(continuação)", kGroupHeader + 1.323);
  ASSERT_TRUE(mark.has_value());
  // 35.190 + 10.054 = 45.244, the end of the box holding the lot's number.
  EXPECT_NEAR(mark->box.left, kLeft + 45.244, 1e-3);  // after the lot's number box
  EXPECT_EQ(second.font(mark->font), arial(8, "bi"));
  EXPECT_EQ(tags(second).size(), 15u);
}

TEST(ReportRelatorio, OneLotAskedForShowsItsNumberInTheHeader) {
  std::vector<Lot> lots = two_lots();
  // Only lot 1 is left, with its number "1" as the lot filter.
  lots.pop_back();
  Generated report(lots, "1");
  // Set after construction, like the filter in the cut-text test, and expected in the Procedência
  // field.
  report.fixture.listaProcedenciaFiltro = "EU";
  const Page& page = *report.pages.page(0);
  EXPECT_TRUE(text_at(page, "1", kPageHeader + 27.781).has_value());
  EXPECT_TRUE(text_at(page, "EU", kPageHeader + 31.750).has_value());
}

TEST(ReportRelatorio, NoAnimalsGiveOnePageWithHeaderAndFooter) {
  // No lots still give a page, with header placeholders and page number 1, but no lot box.
  Generated report({});
  ASSERT_EQ(report.pages.page_count(), 1u);
  const Page& page = *report.pages.page(0);
  EXPECT_TRUE(text_at(page, "Relatório de Calha de Sangria", kPageHeader + 11.906).has_value());
  EXPECT_TRUE(text_at(page, "< Todas >", kPageHeader + 31.750).has_value());
  EXPECT_TRUE(text_at(page, "1", kPageFooter + 0.265).has_value());
  EXPECT_FALSE(text_at(page, "Lote:", kGroupHeader + 1.323).has_value());
}

}  // namespace
}  // namespace calha
