// The output file's rules that need POSIX to be seen: the replaced file's permission bits (a new
// file gets the umask's), writing through symbolic links as editors do, a full disk (the file
// size limit) and a path through a file, each failing with the reason and leaving the old file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/replacing_file.h"

namespace calha {
namespace {

namespace fs = std::filesystem;

std::string text_of(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

unsigned mode_of(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

void replace_with(const std::string& target, const std::string& bytes) {
  ReplacingFile file(target);
  file.write(bytes);
  file.commit();
}

class ReplacingFilePosix : public ::testing::Test {
 protected:
  ReplacingFilePosix()
      : folder_(fs::path(::testing::TempDir()) /
                ("replacing_file_posix_" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  ~ReplacingFilePosix() override { fs::remove_all(folder_); }

  std::string path(const std::string& name) const { return (folder_ / name).string(); }
  std::size_t entries() const {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
  }

  fs::path folder_;
};

TEST_F(ReplacingFilePosix, TheNewFileTakesTheReplacedFilesModeAndANewFileTheUmasks) {
  const mode_t umask_before = ::umask(022);
  const struct {
    unsigned old_mode;  // 0: no old file
    mode_t umask;
    unsigned expected;
  } cases[] = {
      {0600, 022, 0600}, {0640, 022, 0640}, {0444, 022, 0444}, {0755, 077, 0755},
      {0, 022, 0644},    {0, 027, 0640},    {0, 077, 0600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::oct << c.old_mode << " umask " << c.umask);
    const std::string target = path("relatorio.pdf");
    fs::remove(target);
    if (c.old_mode) {
      std::ofstream(target) << "old";
      ::chmod(target.c_str(), c.old_mode);
    }
    ::umask(c.umask);
    replace_with(target, "new");
    EXPECT_EQ(mode_of(target), c.expected);
    EXPECT_EQ(text_of(target), "new");
  }
  ::umask(umask_before);
}

// A secret report stays closed while it is written: the temporary file is never wider open than
// the file it replaces.
TEST_F(ReplacingFilePosix, TheTemporaryFileIsNoWiderOpenThanTheReplacedOne) {
  const std::string target = path("relatorio.pdf");
  std::ofstream(target) << "old";
  ::chmod(target.c_str(), 0600);
  ReplacingFile file(target);
  EXPECT_EQ(mode_of(file.temporary()), 0600u);
}

TEST_F(ReplacingFilePosix, ASymbolicLinkIsWrittenThroughToTheFileItNames) {
  fs::create_directory(path("real"));
  const struct {
    const char* what;
    std::vector<std::pair<std::string, std::string>> links;  // link, what it points to
    std::string asked, written;
  } cases[] = {
      {"an absolute link", {{"r.csv", path("real/a.csv")}}, "r.csv", "real/a.csv"},
      {"a relative link", {{"r.csv", "real/b.csv"}}, "r.csv", "real/b.csv"},
      {"a link to a link", {{"r.csv", "s.csv"}, {"s.csv", "real/c.csv"}}, "r.csv", "real/c.csv"},
      {"a link in another folder, relative to its own folder",
       {{"real/l.csv", "d.csv"}, {"r.csv", "real/l.csv"}},
       "r.csv",
       "real/d.csv"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& [link, to] : c.links) {
      fs::remove(path(link));
      fs::create_symlink(to, path(link));
    }
    std::ofstream(path(c.written)) << "old";  // also made anew below
    for (const bool existing : {true, false}) {
      if (!existing) fs::remove(path(c.written));
      replace_with(path(c.asked), existing ? "new" : "made");
      EXPECT_TRUE(fs::is_symlink(path(c.asked)));
      EXPECT_EQ(text_of(path(c.written)), existing ? "new" : "made");
    }
  }
}

TEST_F(ReplacingFilePosix, EachFailureNamesTheFileAndTheSystemsReasonAndKeepsTheOldFile) {
  std::ofstream(path("arquivo")) << "x";
  fs::create_symlink("laco2.pdf", path("laco1.pdf"));
  fs::create_symlink("laco1.pdf", path("laco2.pdf"));
  const struct {
    const char* what;
    std::string target, message;
  } cases[] = {
      {"a file where a folder should be", path("arquivo/r.pdf"),
       ": uma parte do caminho não é uma pasta"},
      {"links in a circle", path("laco1.pdf"),
       "não foi possível gravar " + path("laco1.pdf") + ": links simbólicos demais no caminho"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      ReplacingFile file(c.target);
      ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(entries(), 3u);
}

// The file size limit (ulimit -f) stands for a full disk: the write fails with the reason, the
// old report stays whole and the half-written file goes.
TEST_F(ReplacingFilePosix, ADiskThatFillsUpKeepsTheOldFileWhole) {
  const std::string target = path("relatorio.csv");
  std::ofstream(target) << "old report";
  rlimit before{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  const auto old_handler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = before;
  limited.rlim_cur = 64 * 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  std::string message;
  try {
    ReplacingFile file(target);
    for (int i = 0; i < 64; ++i) file.write(std::string(16 * 1024, 'x'));
    file.commit();
  } catch (const FileError& e) {
    message = e.what();
  }
  ::setrlimit(RLIMIT_FSIZE, &before);
  ::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(message, "não foi possível gravar " + target +
                         ": o arquivo passou do tamanho que o sistema permite");
  EXPECT_EQ(text_of(target), "old report");
  EXPECT_EQ(entries(), 1u);
}

}  // namespace
}  // namespace calha
