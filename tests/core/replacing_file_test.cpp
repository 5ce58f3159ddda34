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

// Paths are UTF-8 text, as the program keeps them; on Windows a narrow path would be ANSI.
fs::path as_path(const std::string& utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string as_text(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::string text_of(const std::string& path) {
  std::ifstream file(as_path(path), std::ios::binary);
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

  // A name in the test's folder; "a/b" is b in the folder a.
  std::string path(const std::string& name) const {
    fs::path joined = folder_;
    for (std::size_t start = 0, slash; start <= name.size(); start = slash + 1) {
      slash = std::min(name.find('/', start), name.size());
      joined /= as_path(name.substr(start, slash - start));
    }
    return as_text(joined);
  }
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder_))
      found.push_back(as_text(entry.path().filename()));
    std::sort(found.begin(), found.end());
    return found;
  }

  fs::path folder_;
};

TEST_F(ReplacingFileTest, TheTargetKeepsItsOldBytesUntilCommitThenHasTheNewOnes) {
  const std::string target = path("relatorio.csv");
  std::ofstream(as_path(target), std::ios::binary) << "old report\n";
  ReplacingFile file(target);
  const std::string big(200 * 1024, 'x');  // beyond the buffer, written at once
  file.write("new ");
  file.write(big);
  file.write(" end");
  EXPECT_EQ(text_of(target), "old report\n");
  EXPECT_EQ(names().size(), 2u);
  EXPECT_EQ(as_path(file.temporary()).parent_path(), as_path(target).parent_path());
  file.commit();
  EXPECT_EQ(text_of(target), "new " + big + " end");
  EXPECT_EQ(names(), std::vector<std::string>{"relatorio.csv"});
}

TEST_F(ReplacingFileTest, AFileNeverCommittedLeavesTheOldOneAndNothingElse) {
  const std::string target = path("relatorio.pdf");
  std::ofstream(as_path(target), std::ios::binary) << "old";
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
  fs::create_directory(as_path(path("pasta.pdf")));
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
  EXPECT_TRUE(fs::is_directory(as_path(path("pasta.pdf"))));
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
    EXPECT_LE(as_text(as_path(file.temporary()).filename()).size(), 255u);
    file.write("pdf");
    file.commit();
    EXPECT_EQ(text_of(path(name)), "pdf");
    fs::remove(as_path(path(name)));
  }
}

TEST_F(ReplacingFileTest, RemovingAWrittenFileSaysWhetherItWasThere) {
  std::ofstream(as_path(path("r-3.png")), std::ios::binary) << "x";
  EXPECT_TRUE(remove_written_file(path("r-3.png")));
  EXPECT_FALSE(remove_written_file(path("r-3.png")));
  EXPECT_TRUE(names().empty());
}

}  // namespace
}  // namespace calha
