// The output file's rules that hold on every platform (these run under Wine too): the target
// keeps its old bytes until commit, a file never committed leaves nothing, a target that cannot
// be written fails before any work with the file and the reason named, long names still fit.
#include "core/replacing_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace calha {
namespace {

namespace fs = std::filesystem;

std::string text_of(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// A folder of its own for each test, so what a test leaves behind is seen.
class ReplacingFileTest : public ::testing::Test {
 protected:
  ReplacingFileTest()
      : folder_(fs::path(::testing::TempDir()) /
                ("replacing_file_" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  ~ReplacingFileTest() override { fs::remove_all(folder_); }

  std::string path(const std::string& name) const { return (folder_ / name).string(); }
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder_))
      found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
  }

  fs::path folder_;
};

TEST_F(ReplacingFileTest, TheTargetKeepsItsOldBytesUntilCommitThenHasTheNewOnes) {
  const std::string target = path("relatorio.csv");
  std::ofstream(target, std::ios::binary) << "old report\n";
  ReplacingFile file(target);
  const std::string big(200 * 1024, 'x');  // beyond the buffer, written at once
  file.write("new ");
  file.write(big);
  file.write(" end");
  EXPECT_EQ(text_of(target), "old report\n");
  EXPECT_EQ(names().size(), 2u);
  EXPECT_EQ(fs::path(file.temporary()).parent_path(), fs::path(target).parent_path());
  file.commit();
  EXPECT_EQ(text_of(target), "new " + big + " end");
  EXPECT_EQ(names(), std::vector<std::string>{"relatorio.csv"});
}

TEST_F(ReplacingFileTest, AFileNeverCommittedLeavesTheOldOneAndNothingElse) {
  const std::string target = path("relatorio.pdf");
  std::ofstream(target, std::ios::binary) << "old";
  {
    ReplacingFile file(target);
    file.write("half a report");
  }
  EXPECT_EQ(text_of(target), "old");
  EXPECT_EQ(names(), std::vector<std::string>{"relatorio.pdf"});
  { ReplacingFile never_written(path("novo.pdf")); }
  EXPECT_EQ(names(), std::vector<std::string>{"relatorio.pdf"});
}

// Two writers of one target at once (two runs, or a name a killed run left) draw two names.
TEST_F(ReplacingFileTest, TwoWritersOfOneTargetEachHaveTheirOwnTemporaryFile) {
  const std::string target = path("relatorio.pdf");
  ReplacingFile first(target), second(target);
  EXPECT_NE(first.temporary(), second.temporary());
  first.write("first");
  second.write("second");
  first.commit();
  second.commit();
  EXPECT_EQ(text_of(target), "second");
  EXPECT_EQ(names(), std::vector<std::string>{"relatorio.pdf"});
}

TEST_F(ReplacingFileTest, ATargetThatCannotBeWrittenFailsAtOnceNamingTheFileAndTheReason) {
  fs::create_directory(path("pasta.pdf"));
  const struct {
    const char* what;
    std::string target, message;
  } cases[] = {
      {"a folder has the name", path("pasta.pdf"),
       "não foi possível gravar " + path("pasta.pdf") + ": é uma pasta"},
      {"the folder does not exist", path("nenhuma/relatorio.pdf"),
       "não foi possível criar " + path("nenhuma/relatorio.pdf.")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      ReplacingFile file(c.target);
      ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
  try {
    ReplacingFile file(path("nenhuma/relatorio.pdf"));
  } catch (const FileError& e) {
    EXPECT_TRUE(std::string(e.what()).ends_with(".partial: a pasta não existe")) << e.what();
  }
  EXPECT_TRUE(fs::is_directory(path("pasta.pdf")));
}

// 255 is the longest name the file systems keep: a target name that long still gets a temporary
// name beside it, cut where a character begins, and the report takes the name asked for.
TEST_F(ReplacingFileTest, ATargetNameAsLongAsTheSystemAllowsStillFits) {
  for (const std::size_t length : {248u, 255u}) {
    SCOPED_TRACE(length);
    std::string name;
    while (name.size() + 4 <= length - 4) name += "çã";  // two characters, four bytes
    name += std::string(length - 4 - name.size(), 'a') + ".pdf";
    ASSERT_EQ(name.size(), length);
    ReplacingFile file(path(name));
    EXPECT_LE(fs::path(file.temporary()).filename().string().size(), 255u);
    file.write("pdf");
    file.commit();
    EXPECT_EQ(text_of(path(name)), "pdf");
    fs::remove(path(name));
  }
}

TEST_F(ReplacingFileTest, RemovingAWrittenFileSaysWhetherItWasThere) {
  std::ofstream(path("r-3.png"), std::ios::binary) << "x";
  EXPECT_TRUE(remove_written_file(path("r-3.png")));
  EXPECT_FALSE(remove_written_file(path("r-3.png")));
  EXPECT_TRUE(names().empty());
}

}  // namespace
}  // namespace calha
