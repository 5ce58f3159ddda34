// The report screen with the real report output: the layout over the screen's data sets, the
// screen's handlers at the report's events (the origins in the header, the logo read once for the
// screen's life at the size its box needs on a printer, a database error under it failing the run,
// each lot footer's reasons refreshed for its own lot and left out when there are none), and the
// device the action chose passed on.
#include "reports/calha/relatorio_output.h"

#include <gtest/gtest.h>

#include "data/database_error.h"
#include "tests/reports/calha/report_screen_fakes.h"
#include "tests/support/report_fixture.h"

namespace calha {
namespace {

using test::Id;
using test::Texts;

// Every page of the run laid out; each page's texts and whether it shows a picture.
struct PagesSeen : ReportDestination {
  std::vector<DeviceType> devices;
  std::vector<Texts> pages;
  std::vector<bool> pictures;
  std::string title, author;

  void send(DeviceType device, PageGenerator& generator) override {
    devices.push_back(device);
    pages.clear();
    pictures.clear();
    for (std::size_t i = 0; const Page* page = generator.page(i); ++i) {
      Texts texts;
      for (const auto& text : test::texts(*page)) texts.push_back(text.text);
      pages.push_back(texts);
      pictures.push_back(!test::items_of<ImageItem>(*page).empty());
    }
    title = generator.report().title;
    author = generator.report().author;
  }
  bool has(std::size_t page, const std::string& text) const {
    return std::find(pages[page].begin(), pages[page].end(), text) != pages[page].end();
  }
};

// Lot 1: A1 without anomalies and A2 with a bruise (a reason shown at the bleeding trough);
// lot 2: B1 without anomalies.
class RelatorioOutputTest : public ::testing::Test {
 protected:
  RelatorioOutputTest()
      : output_(measurer_, pages_, [this](PixelSize fit) { return read_logo(fit); }),
        screen_(window_, lookup_, output_, fx_.connection()) {
    window_.screen = &screen_;
    window_.log = &log_;
    const test::BasicPlant plant = fx_.basic_plant();
    fx_.reason({.sigla = "CT", .codigo = 7, .descricao = "Contusão"});
    fx_.destination_reason(plant.destination, "CT");
    const Id lot1 = fx_.basic_lot(plant, 1), lot2 = fx_.basic_lot(plant, 2);
    fx_.basic_animal(plant, {.lot = lot1, .sequencia_abate = 1, .brinco = "A1"});
    fx_.anomaly(fx_.basic_animal(plant, {.lot = lot1, .sequencia_abate = 2, .brinco = "A2"}), "CT");
    fx_.basic_animal(plant, {.lot = lot2, .sequencia_abate = 3, .brinco = "B1"});
    fx_.bind_company(1);
    screen_.FormShow();
    screen_.controls().data_abate = test::slaughter_day();
    screen_.cxDateEditDataAbateExit();
  }

  std::optional<Image> read_logo(PixelSize fit) {
    ++logo_reads_;
    logo_fit_ = fit;
    if (logo_fails_) throw DatabaseError("ORA-03113: end-of-file on communication channel");
    if (no_logo_) return std::nullopt;
    Image logo;
    logo.width = 3;
    logo.height = 1;
    logo.pixels.assign(3, 0xFF1F5C2E);
    return logo;
  }

  test::ReportQueryFixture fx_;
  test::FixedMeasurer measurer_{test::kArialWidthPerPoint};
  PagesSeen pages_;
  int logo_reads_ = 0;
  PixelSize logo_fit_;
  bool logo_fails_ = false, no_logo_ = false;
  RelatorioOutput output_;
  Texts log_;
  test::FakeScreenWindow window_;
  test::FakeLookup lookup_;
  TF_RRastreabilidade_CalhaSangria screen_;
};

TEST_F(RelatorioOutputTest, EachLotWithItsOwnReasonsAndTheOriginsInTheHeader) {
  screen_.B_Visualiza.Click();
  ASSERT_EQ(pages_.devices, std::vector<DeviceType>{DeviceType::Screen});
  ASSERT_EQ(pages_.pages.size(), 2u);
  EXPECT_TRUE(pages_.has(0, "A1"));
  EXPECT_TRUE(pages_.has(0, "A2"));
  EXPECT_TRUE(pages_.has(0, "< Todas >"));
  EXPECT_TRUE(pages_.has(0, "Motivo Desclassificação"));
  EXPECT_TRUE(pages_.has(0, "   7 - Contusão")) << ::testing::PrintToString(pages_.pages[0]);
  EXPECT_TRUE(pages_.has(1, "B1"));
  EXPECT_FALSE(pages_.has(1, "Motivo Desclassificação"));

  screen_.controls().destinos = {"UE"};
  screen_.B_Imprime.Click();
  EXPECT_EQ(pages_.devices.back(), DeviceType::Printer);
  EXPECT_TRUE(pages_.has(0, "UE"));
  EXPECT_FALSE(pages_.has(0, "< Todas >"));
}

TEST_F(RelatorioOutputTest, TheLogoIsReadOnceForTheScreensLifeAtTheSizeItsBoxNeeds) {
  screen_.B_Visualiza.Click();
  screen_.B_Imprime.Click();
  EXPECT_EQ(logo_reads_, 1);
  EXPECT_EQ(pages_.pictures, (std::vector<bool>{true, true}));
  // 48.948 x 16.669 mm at 600 dots per inch.
  EXPECT_EQ(logo_fit_.width, 1157);
  EXPECT_EQ(logo_fit_.height, 394);
}

TEST_F(RelatorioOutputTest, ACompanyWithoutAReadableLogoPrintsWithoutIt) {
  no_logo_ = true;
  screen_.B_Visualiza.Click();
  ASSERT_EQ(pages_.pages.size(), 2u);
  EXPECT_EQ(pages_.pictures, (std::vector<bool>{false, false}));
  EXPECT_TRUE(pages_.has(0, "Relatório de Calha de Sangria"));
  screen_.B_Visualiza.Click();
  EXPECT_EQ(logo_reads_, 1);
}

TEST_F(RelatorioOutputTest, ADatabaseErrorUnderTheLogoFailsTheRunAndTheNextRunReadsItAgain) {
  logo_fails_ = true;
  EXPECT_THROW(screen_.B_Visualiza.Click(), DatabaseError);
  logo_fails_ = false;
  screen_.B_Imprime.Click();
  EXPECT_EQ(logo_reads_, 2);
  EXPECT_EQ(pages_.pictures, (std::vector<bool>{true, true}));
}

TEST_F(RelatorioOutputTest, ADayWithoutAnimalsSaysWhatWasAskedAndThatNoneWasFound) {
  screen_.B_Visualiza.Click();
  EXPECT_EQ(pages_.title, "Relatório de Calha de Sangria — Abate Bovinos — 14/12/2026");
  EXPECT_EQ(pages_.author, "CALHA");
  EXPECT_FALSE(pages_.has(0, "Nenhum animal abatido para os filtros escolhidos."));

  screen_.controls().data_abate = DateTime::from_date(2026, 12, 15);
  screen_.cxDateEditDataAbateExit();
  screen_.B_Visualiza.Click();
  ASSERT_EQ(screen_.cds_Relatorio().record_count(), 0u);
  ASSERT_EQ(pages_.pages.size(), 1u);
  for (const char* text : {"Abate Bovinos", "15/12/2026", "< Todos >", "< Todas >",
                           "Nenhum animal abatido para os filtros escolhidos.", "CALHA"}) {
    EXPECT_TRUE(pages_.has(0, text)) << text << " in " << ::testing::PrintToString(pages_.pages[0]);
  }
  EXPECT_FALSE(pages_.has(0, "Pecuarista:"));  // no lot box
  EXPECT_EQ(pages_.title, "Relatório de Calha de Sangria — Abate Bovinos — 15/12/2026");
  EXPECT_EQ(pages_.author, "CALHA");
}

}  // namespace
}  // namespace calha
