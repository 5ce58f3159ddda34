// The PDF writer's files as readers see them: qpdf finds no fault, poppler reads the pages, the
// fonts are embedded subsets with a way back to Unicode, accented texts come out as written,
// texts sit where their alignment puts them, and a picture on several pages is stored once. The
// file is written under a C locale with a decimal comma, as a host may set one: PDF numbers keep
// their full stop whatever it says.
#include "report/pdf/pdf_device.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <regex>
#include <sstream>

#include "tests/report/device_fixture.h"
#include "tests/support/comma_locale.h"

namespace calha {
namespace {

using test::command_output;

class PdfDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = ::testing::TempDir() + "calha_pdf_device_" + std::to_string(::getpid()) + ".pdf";
    const test::CommaDecimalLocale comma;
    std::FILE* out = std::fopen(path_.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    FontCatalog catalog;
    const auto fonts = test::device_fonts();
    const auto picture = test::device_picture();
    PdfDevice device(write_to(out), catalog);
    device.draw_page(test::device_page(1, fonts, picture));
    device.draw_page(test::device_page(2, fonts, picture));
    device.describe({"Relatório de Calha de Sangria — Abate (Bovinos) \\ 2 — 14/12/2026", "CALHA",
                     DateTime::from_parts(2026, 12, 14, 9, 5, 7)});
    device.finish();
    std::fclose(out);
  }
  void TearDown() override { std::remove(path_.c_str()); }

  std::string path_;
};

TEST_F(PdfDeviceTest, ReadersFindNoFaultAndTwoLandscapePages) {
  EXPECT_EQ(std::system(("qpdf --check " + path_ + " >/dev/null").c_str()), 0);
  const std::string info = command_output("pdfinfo " + path_);
  EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
  EXPECT_NE(info.find("Page size:       841.5 x 595.5 pts (A4)"), std::string::npos) << info;
}

TEST_F(PdfDeviceTest, TheDocumentSaysWhatItIsWhoMadeItAndWhen) {
  const std::string info = command_output("pdfinfo " + path_);
  const std::string version = "CalhaSangria " CALHA_VERSION;
  for (const std::string& line : std::vector<std::string>{
           "Title:           Relatório de Calha de Sangria — Abate (Bovinos) \\ 2 — 14/12/2026",
           "Author:          CALHA", "Creator:         " + version,
           "Producer:        " + version}) {
    EXPECT_NE(info.find(line + "\n"), std::string::npos) << line << "\n" << info;
  }
  EXPECT_NE(info.find("CreationDate:    Mon Dec 14 09:05:07 2026"), std::string::npos) << info;
}

TEST_F(PdfDeviceTest, FontsAreEmbeddedSubsetsThatMapBackToUnicode) {
  const std::string fonts = command_output("pdffonts " + path_);
  for (const char* face : {"LiberationSans-Bold ", "LiberationSans-Italic ", "DejaVuSans "}) {
    const std::regex line(std::string("[A-Z]{6}\\+") + face +
                          " *CID TrueType +Identity-H +yes yes yes");
    EXPECT_TRUE(std::regex_search(fonts, line)) << face << "\n" << fonts;
  }
  const std::string text = command_output("pdftotext -layout " + path_ + " -");
  for (const char* wanted : {"Relatório de Calha de Sangria", "Não Conforme",
                             "Procedência:", "BRIMVALE - Software", "Página 1", "Página 2"}) {
    EXPECT_NE(text.find(wanted), std::string::npos) << wanted << "\n" << text;
  }
}

TEST_F(PdfDeviceTest, TextsSitWhereTheirAlignmentPutsThem) {
  // pdftotext -bbox: one <word xMin= yMin= xMax= yMax=> per word, in points from the top-left.
  const std::string words = command_output("pdftotext -bbox " + path_ + " -");
  const auto box_of = [&](const std::string& word) {
    const std::regex pattern(
        "xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
        "yMax=\"([0-9.]+)\">" +
        word + "<");
    std::smatch match;
    EXPECT_TRUE(std::regex_search(words, match, pattern)) << word;
    return std::array<double, 4>{std::stod(match[1]), std::stod(match[2]), std::stod(match[3]),
                                 std::stod(match[4])};
  };
  constexpr double kPt = 72 / 25.4;
  EXPECT_NEAR(box_of("Sangria")[2], (215.636 + 73.554) * kPt, 0.5);  // right-aligned
  EXPECT_NEAR(box_of("Não")[0], 20 * kPt, 0.5);                      // left-aligned
  const auto centred = box_of("Procedência:");
  EXPECT_NEAR((centred[0] + centred[2]) / 2, 40 * kPt, 0.5);  // centred in 20..60 mm
  // The first line's top is the box's top: the ascent is above the baseline.
  EXPECT_NEAR(box_of("Não")[1], 70 * kPt, 0.5);
}

TEST_F(PdfDeviceTest, APictureOnSeveralPagesIsStoredOnce) {
  // pdfimages -list: page, number, type, ..., object id; the soft mask is listed as "smask".
  const std::string list = command_output("pdfimages -list " + path_);
  const std::regex image("\\n +([12]) +[0-9]+ image +60 +20 +rgb +3 +8 +image +no +([0-9]+) +0");
  std::vector<std::string> objects;
  for (auto it = std::sregex_iterator(list.begin(), list.end(), image);
       it != std::sregex_iterator(); ++it) {
    objects.push_back((*it)[2]);
  }
  ASSERT_EQ(objects.size(), 2u) << list;
  EXPECT_EQ(objects[0], objects[1]);
  EXPECT_NE(list.find("smask"), std::string::npos) << list;
}

// What a reader copies is what was printed: characters the report's face lacks print with the
// fallback face, those no installed face has copy as U+FFFD (each, not as the first character met
// for the missing glyph), and control characters never reach the text layer.
TEST(PdfDeviceText, CopiesAsPrintedWhateverTheFacesLack) {
  const std::string path =
      ::testing::TempDir() + "calha_pdf_device_text_" + std::to_string(::getpid()) + ".pdf";
  struct Case {
    const char* printed;
    const char* copied;
  } cases[] = {
      {"Fazenda ✓ Boa Vista", "Fazenda ✓ Boa Vista"},
      {"Fazenda 中山", "Fazenda \uFFFD\uFFFD"},
      {"São João\x01\x02\x7F", "São João"},
      {"Sítio\tSanta\x1B Rita", "Sítio Santa Rita"},
  };
  {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    FontCatalog catalog;
    PdfDevice device(write_to(out), catalog);
    Page page(1, 296.863, 210.079, test::device_fonts());
    float top = 20;
    for (const Case& c : cases)
      page.add_text({20, top += 10, 200, 3.5f}, 1, Alignment::Left, c.printed);
    device.draw_page(page);
    device.finish();
    std::fclose(out);
  }
  EXPECT_EQ(std::system(("qpdf --check " + path + " >/dev/null").c_str()), 0);
  const std::string text = command_output("pdftotext -layout " + path + " -");
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    line.erase(0, line.find_first_not_of(' '));
    if (!line.empty() && line != "\f") lines.push_back(line);
  }
  ASSERT_EQ(lines.size(), std::size(cases)) << text;
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], cases[i].copied);
  const std::string fonts = command_output("pdffonts " + path);
  EXPECT_NE(fonts.find("+DejaVuSans-Oblique "), std::string::npos) << fonts;
  std::remove(path.c_str());
}

}  // namespace
}  // namespace calha
