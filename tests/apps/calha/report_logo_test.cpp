// `calha report` with what a company table or a lot's names may hold, as separate processes: a
// damaged database page under the logo is reported, a logo wider than a drawing surface prints
// scaled into its box, and names with characters the report's face lacks copy out of the PDF as
// they print.
#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "plantdb/company_logo.h"
#include "plantdb/plant_database.h"
#include "plantdb/sqlite_statement.h"
#include "tests/support/bitmap_files.h"
#include "tests/support/damaged_page.h"
#include "tests/support/listed_animals.h"
#include "tests/support/plant_fixture.h"

namespace calha {
namespace {

std::string file_text(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

struct Outcome {
  int status = -1;  // -1: the process did not exit by itself (a crash)
  std::string out, err;
};

// One day of 150 animals; `calha report` of its busiest line as the plant's own user.
class ReportLogo : public ::testing::Test {
 protected:
  ReportLogo() : plant_(SampleDayOptions{*DateTime::parse_date("14/12/2026"), 150, 7}) {
    auto db = open_plant_database(plant_.path);
    SqliteStatement lines(db.get(), R"(SELECT ID_LINHA_PRODUCAO, CODIGO_EMPRESA
        FROM "TORVA_PCP.LINHA_PRODUCAO" WHERE ATIVA = 1 AND TIPO_PROCESSO = 'M')");
    std::int64_t most = 0;
    while (lines.step()) {
      SqliteStatement listed(db.get(), test::kListedAnimalsSql);
      listed.bind_int(1, lines.column_int(0))
          .bind_real(2, DateTime::parse_date("14/12/2026")->days());
      if (listed.step() && listed.column_int(0) > most) {
        most = listed.column_int(0);
        line_ = std::to_string(lines.column_int(0));
        company_ = std::to_string(lines.column_int(1));
      }
    }
    EXPECT_GT(most, 0);
    settings_ = ::testing::TempDir() + "calha_report_logo_settings.txt";
    std::ofstream(settings_, std::ios::binary)
        << plant_.settings("DEFAULT COMPANY=" + company_ + "\r\n");
  }

  void set_logo(const std::vector<std::uint8_t>& bytes) {
    auto db = open_plant_database(plant_.path);
    SqliteStatement(db.get(), R"(UPDATE "TORVA_FIS.EMPRESA" SET LOGOTIPO = ?1
                                 WHERE CODIGO_EMPRESA = ?2)")
        .bind_blob(1, bytes)
        .bind_int(2, std::stoll(company_))
        .step();
  }

  Outcome report(const std::string& out) {
    const std::string stdout_file = out + ".stdout", stderr_file = out + ".stderr";
    const std::string command = std::string(CALHA_EXE) + " report --settings " + settings_ +
                                " --line " + line_ + " --date 2026-12-14 --out " + out + " >" +
                                stdout_file + " 2>" + stderr_file;
    const int status = std::system(command.c_str());
    Outcome run;
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    run.out = file_text(stdout_file);
    run.err = file_text(stderr_file);
    return run;
  }

  test::PlantFixture plant_;
  std::string settings_, line_, company_;
};

TEST_F(ReportLogo, ADamagedPageUnderTheLogoIsReportedNotPrintedWithoutTheLogo) {
  std::vector<std::uint8_t> logo = draw_company_logo({200, 30, 30}, {250, 250, 250}).to_bmp();
  const std::string marker = "MARCA-NO-MEIO-DO-LOGOTIPO";
  std::copy(marker.begin(), marker.end(), logo.begin() + static_cast<long>(logo.size() * 2 / 5));
  set_logo(logo);
  ASSERT_TRUE(test::damage_page_holding(plant_.path, marker));
  const std::string out = ::testing::TempDir() + "calha_report_logo_damaged.pdf";
  std::filesystem::remove(out);
  const Outcome run = report(out);
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_EQ(run.err.rfind("calha report: ", 0), 0u) << run.err;
  EXPECT_NE(run.err.find("malformed"), std::string::npos) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_FALSE(std::filesystem::exists(out));
}

// 33,000 x 800 pixels, red: past the 32,767 pixels a cairo surface takes a side.
TEST_F(ReportLogo, ALogoWiderThanADrawingSurfacePrintsScaledIntoItsBox) {
  std::vector<std::uint8_t> runs;
  for (int y = 0; y < 800; ++y) {
    for (int run = 0; run < 33000 / 250; ++run) runs.insert(runs.end(), {250, 0});
    runs.insert(runs.end(), {0, 0});
  }
  set_logo(test::run_length_bitmap(33000, 800, 8, {0xD02020}, runs));
  const std::string out = ::testing::TempDir() + "calha_report_logo_wide.png";
  const std::string first_page = ::testing::TempDir() + "calha_report_logo_wide-1.png";
  std::filesystem::remove(first_page);
  const Outcome run = report(out);
  ASSERT_EQ(run.status, 0) << run.err;
  cairo_surface_t* page = cairo_image_surface_create_from_png(first_page.c_str());
  ASSERT_EQ(cairo_surface_status(page), CAIRO_STATUS_SUCCESS);
  // The logo's box: 6.35 mm margins, top 1.058 mm, 48.948 x 16.669 mm; the logo 41:1 is centred
  // down it, about 1.2 mm high. At 150 dpi, its middle row, red across the box's width.
  const auto pixel = [&](double x_mm, double y_mm) {
    const int x = static_cast<int>(x_mm / 25.4 * 150), y = static_cast<int>(y_mm / 25.4 * 150);
    const auto* row = cairo_image_surface_get_data(page) +
                      static_cast<std::size_t>(y) * cairo_image_surface_get_stride(page);
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
  };
  const double middle = 6.35 + 1.058 + 16.669 / 2;
  for (const double x : {6.35 + 1, 6.35 + 24.5, 6.35 + 48})
    EXPECT_EQ(pixel(x, middle), 0xD02020u) << x;
  EXPECT_EQ(pixel(6.35 + 24.5, middle - 2), 0xFFFFFFu);
  cairo_surface_destroy(page);
  std::filesystem::remove(first_page);
}

// Every lot's farm is named with characters Liberation Sans lacks: the check mark prints with
// DejaVu Sans, the Chinese ones with no installed face, copying as U+FFFD each.
TEST_F(ReportLogo, NamesCopyOutOfThePdfAsTheyPrint) {
  {
    auto db = open_plant_database(plant_.path);
    SqliteStatement(db.get(),
                    R"(UPDATE "TORVA_PEC.PROPRIEDADE_RURAL" SET DESCRICAO = 'Fazenda 中山 ✓')")
        .step();
  }
  const std::string out = ::testing::TempDir() + "calha_report_logo_names.pdf";
  const Outcome run = report(out);
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.out.find("0 animals"), std::string::npos) << run.out;
  const std::string text_file = out + ".txt";
  ASSERT_EQ(std::system(("pdftotext " + out + " " + text_file).c_str()), 0);
  const std::string text = file_text(text_file);
  EXPECT_NE(text.find("Fazenda \uFFFD\uFFFD ✓"), std::string::npos) << text.substr(0, 800);
  EXPECT_EQ(text.find("Fazenda ✓✓"), std::string::npos);
  std::filesystem::remove(out);
  std::filesystem::remove(text_file);
}

}  // namespace
}  // namespace calha
