// The session's log files in a temporary folder of each test: entries by their markers, files
// named by prefix and day and appended to, a folder that cannot be made, a file that cannot be
// opened, and the session module's files beside the host executable.
#include "session/save_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "session/global_library.h"

namespace calha {
namespace {

namespace fs = std::filesystem;

// Each test gets its own folder under the test framework's temporary directory, named after the
// test, so tests never share log files and appended lines from one test cannot show up in another.
class SaveLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::path(::testing::TempDir()) / (std::string("savelog_") + info->name());
    // Leftovers from an interrupted earlier run are removed first, otherwise the append tests
    // would read old lines ahead of their own.
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  // The file is read in binary so the "\r\n" line ends reach the comparison byte for byte.
  std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path root_;
  // A fixed moment: its yymmdd form 240305 names the files, and its "05/03/2024 14:07:09" form
  // prefixes lines that carry no marker.
  const DateTime day_ = DateTime::from_parts(2024, 3, 5, 14, 7, 9);
};

TEST_F(SaveLogTest, EntriesByTheirMarkers) {
  struct Case {
    const char* msg;
    const char* written;
  };
  // Upper-case INICIO or FIM is written without a timestamp, and FIM alone adds a blank line; with
  // both words only one line end follows; lower or mixed case and the empty message are stamped
  // with the date, time and " - ".
  const Case cases[] = {
      {"INICIO do abate", "INICIO do abate\r\n"},
      {"processo FIM", "processo FIM\r\n\r\n"},
      {"FIM e INICIO juntos", "FIM e INICIO juntos\r\n"},
      {"fim em minusculas", "05/03/2024 14:07:09 - fim em minusculas\r\n"},
      {"Inicio sem capitulares", "05/03/2024 14:07:09 - Inicio sem capitulares\r\n"},
      {"", "05/03/2024 14:07:09 - \r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.msg);
    const fs::path folder = root_ / "LogPDV";
    // The folder is cleared for each case so the file holds only that case's line and is not
    // appended to.
    fs::remove_all(folder);
    save_log(folder, day_, c.msg, "Balanca_");
    EXPECT_EQ(read(folder / "Balanca_240305.txt"), c.written);
  }
}

TEST_F(SaveLogTest, AppendsAndNamesFilesByPrefixAndDay) {
  const fs::path folder = root_ / "a" / "b" / "LogPDV";  // missing parents are created
  // An empty prefix falls back to "Notificacoes_", as the expected file names below show.
  save_log(folder, day_, "INICIO", "");
  save_log(folder, day_, "linha", "");
  // The next day, even one second past midnight, starts a new file (240306) instead of appending
  // to 240305.
  save_log(folder, DateTime::from_parts(2024, 3, 6, 0, 0, 1), "outro dia", "");
  EXPECT_EQ(read(folder / "Notificacoes_240305.txt"), "INICIO\r\n05/03/2024 14:07:09 - linha\r\n");
  EXPECT_EQ(read(folder / "Notificacoes_240306.txt"), "06/03/2024 00:00:01 - outro dia\r\n");
}

TEST_F(SaveLogTest, AFolderThatCannotBeCreatedIsSilent) {
  // A plain file named "blocker" makes blocker/LogPDV impossible to create; save_log must return
  // quietly and write nothing.
  std::ofstream(root_ / "blocker") << "a file where a folder should be";
  const fs::path folder = root_ / "blocker" / "LogPDV";
  EXPECT_NO_THROW(save_log(folder, day_, "perdido", "X"));
  EXPECT_FALSE(fs::exists(folder));
}

TEST_F(SaveLogTest, AFileThatCannotBeOpenedIsAnError) {
  const fs::path folder = root_ / "LogPDV";
  // A folder under the log file's name makes the open for append fail; the message names only the
  // file, not its folder.
  fs::create_directories(folder / "X240305.txt");  // a folder under the file's name
  EXPECT_THROW(save_log(folder, day_, "linha", "X"), LogWriteError);
  // The call is repeated to read the message, which EXPECT_THROW does not expose.
  try {
    save_log(folder, day_, "linha", "X");
  } catch (const LogWriteError& e) {
    EXPECT_STREQ(e.what(), "Não foi possível abrir o arquivo de log X240305.txt.");
  }
}

TEST(SaveLog, TheSessionModuleWritesBesideTheHostExecutable) {
  const fs::path folder = host_executable_folder() / "LogPDV";
  // The name comes from the real clock, so the test looks for today's file; it is removed first so
  // the text read back holds only this call's line.
  const fs::path file = folder / ("CalhaTeste_" + DateTime::now().format_yymmdd() + ".txt");
  fs::remove(file);
  TGlobal_Library module;
  module.SaveLog("teste INICIO", "CalhaTeste_");
  std::ifstream in(file, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  in.close();
  fs::remove(file);
  std::error_code ignored;
  // The error_code overload leaves a folder that still holds other logs in place instead of
  // throwing.
  fs::remove(folder, ignored);  // only when empty
  EXPECT_EQ(text, "teste INICIO\r\n");
}

}  // namespace
}  // namespace calha
