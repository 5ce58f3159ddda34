// `calha report` as a separate process, as it runs for a person: the host's settings path, the
// screen set up and "Imprime", the rows as CSV. Each run is its own process because the library's
// state, like the host's, lasts until LibExit; two runs also go at the same time.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "plantdb/accounts.h"
#include "plantdb/plant_database.h"
#include "plantdb/sqlite_statement.h"
#include "tests/support/listed_animals.h"
#include "tests/support/plant_fixture.h"
#include "tests/support/report_texts.h"

extern char** environ;

namespace calha {
namespace {

using test::PlantFixture;
using Row = std::vector<std::string>;

constexpr const char* kDay = "2026-12-14";

std::string file_text(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// A file of this test process in the temporary folder: the process id keeps apart the files of
// test runs that share the folder (two builds' suites at once), as the plant fixture's own.
std::string temp_file(const std::string& name) {
  return ::testing::TempDir() + "calha_report_" + std::to_string(::getpid()) + "_" + name;
}

// A started `calha report`, its standard output and error going to files. A launcher (words
// before the program: a shell that sets limits, a new PID namespace) runs it when given.
class ReportProcess {
 public:
  ReportProcess(const std::vector<std::string>& args, const std::string& tag,
                const std::vector<std::string>& launcher = {})
      : out_(temp_file(tag + ".out")), err_(temp_file(tag + ".err")) {
    std::vector<std::string> words = launcher;
    words.insert(words.end(), {CALHA_EXE, "report"});
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    started_ = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
  }

  struct Result {
    int status = -1;  // -1: it did not end by itself (see signal)
    int signal = 0;
    std::string out, err;
  };

  Result wait() {
    Result result;
    int status = 0;
    if (started_ && waitpid(pid_, &status, 0) == pid_) {
      if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
      if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    }
    result.out = file_text(out_);
    result.err = file_text(err_);
    return result;
  }

 private:
  std::string out_, err_;
  pid_t pid_ = 0;
  bool started_ = false;
};

// CSV as calha writes it: fields in double quotes where they hold a comma, quote or line break.
std::vector<Row> parse_csv(const std::string& text) {
  std::vector<Row> rows;
  Row row;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',' || c == '\n') {
      row.push_back(std::move(field));
      field.clear();
      if (c == '\n') rows.push_back(std::move(row)), row.clear();
    } else {
      field += c;
    }
  }
  return rows;
}

// A generated day of 1,200 animals; a settings file for the plant database's own user (every
// company) and one for a user who may see company 1 only.
class ReportCommand : public ::testing::Test {
 protected:
  ReportCommand() : plant_(SampleDayOptions{*DateTime::parse_date("14/12/2026"), 1200, 1}) {
    raw_ = open_plant_database(plant_.path);
    create_user(raw_.get(), "beto", "Beto-Secret-1", false);
    grant_company(raw_.get(), "beto", 1);
    settings_ = write("settings", plant_.settings("DEFAULT COMPANY=1\r\n"));
    beto_settings_ = write(
        "beto", "SERVER NAME=" + plant_.path + "\r\nUSER NAME=beto\r\nPASSWORD=Beto-Secret-1\r\n");
  }

  std::string write(const std::string& tag, const std::string& text) {
    const std::string path = temp_file(tag + ".txt");
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  std::string out_path(const std::string& tag) {
    const std::string path = temp_file(tag + ".csv");
    std::filesystem::remove(path);
    return path;
  }

  std::vector<std::int64_t> numbers(const std::string& sql) {
    SqliteStatement statement(raw_.get(), sql);
    std::vector<std::int64_t> found;
    while (statement.step()) found.push_back(statement.column_int(0));
    return found;
  }

  // (animals, non-conforming) the report should list for the line, read from the tables.
  std::pair<std::int64_t, std::int64_t> expected(std::int64_t line, const std::string& also = "") {
    SqliteStatement statement(raw_.get(), std::string(test::kListedAnimalsSql) + also);
    statement.bind_int(1, line).bind_real(2, DateTime::parse_date("14/12/2026")->days());
    EXPECT_TRUE(statement.step());
    return {statement.column_int(0), statement.is_null(1) ? 0 : statement.column_int(1)};
  }

  PlantFixture plant_;
  SqliteConnection raw_;
  std::string settings_, beto_settings_;
};

std::size_t column(const std::vector<Row>& rows, const char* name) {
  const auto at = std::find(rows.front().begin(), rows.front().end(), name);
  EXPECT_NE(at, rows.front().end()) << name;
  return static_cast<std::size_t>(at - rows.front().begin());
}

TEST_F(ReportCommand, OneRowPerAnimalInLotAndSlaughterOrderAsTheTablesCount) {
  const auto lines = numbers(R"(SELECT ID_LINHA_PRODUCAO FROM "TORVA_PCP.LINHA_PRODUCAO"
                                 WHERE ATIVA = 1 AND TIPO_PROCESSO = 'M' ORDER BY 1)");
  ASSERT_GE(lines.size(), 3u);
  std::int64_t listed = 0;
  for (const std::int64_t line : lines) {
    SCOPED_TRACE(line);
    const std::string out = out_path("line" + std::to_string(line));
    const auto run = ReportProcess({"--settings", settings_, "--line", std::to_string(line),
                                    "--date", kDay, "--out", out},
                                   "line")
                         .wait();
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<Row> rows = parse_csv(file_text(out));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), test::kRelatorioColumns);
    const auto [animals, non_conforming] = expected(line);
    EXPECT_EQ(static_cast<std::int64_t>(rows.size() - 1), animals);
    EXPECT_EQ(run.out, std::to_string(animals) + " animals written to " + out + "\n");
    listed += animals;

    const std::size_t lot = column(rows, "SEQUENCIA"), place = column(rows, "SEQUENCIA_ABATE"),
                      situation = column(rows, "SITUACAO"), total = column(rows, "TOTAL_GERAL"),
                      date = column(rows, "P_DATA_ABATE");
    std::vector<std::pair<long, long>> order;
    std::set<long> places;
    std::int64_t counted_non_conforming = 0;
    for (std::size_t r = 1; r < rows.size(); ++r) {
      order.emplace_back(std::stol(rows[r][lot]), std::stol(rows[r][place]));
      places.insert(std::stol(rows[r][place]));
      counted_non_conforming += rows[r][situation] == "Não Conforme";
      EXPECT_EQ(rows[r][total], std::to_string(animals));
      EXPECT_EQ(rows[r][date], "2026-12-14 00:00:00");
    }
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    EXPECT_EQ(places.size(), rows.size() - 1) << "an animal is listed twice";
    EXPECT_EQ(counted_non_conforming, non_conforming);
  }
  EXPECT_GT(listed, 600);
}

TEST_F(ReportCommand, EachInputTheScreenWouldNotOfferIsOneLineWithStatusOne) {
  const std::string other_company_line =
      std::to_string(numbers(R"(SELECT MIN(ID_LINHA_PRODUCAO) FROM "TORVA_PCP.LINHA_PRODUCAO"
                  WHERE CODIGO_EMPRESA = 2 AND ATIVA = 1 AND TIPO_PROCESSO = 'M')")
                         .front());
  const struct {
    const char* what;
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {"an inactive line",
       {"--settings", settings_, "--line", "3", "--date", kDay},
       "line 3 is not in the screen's line list (inactive, of another process type, or of a "
       "company the user may not see)"},
      {"a line of another process",
       {"--settings", settings_, "--line", "4", "--date", kDay},
       "line 4 is not in the screen's line list"},
      {"a line of a company the user may not see",
       {"--settings", beto_settings_, "--line", other_company_line, "--date", kDay},
       "line " + other_company_line + " is not in the screen's line list"},
      {"no line at all",
       {"--settings", settings_, "--line", "L1", "--date", kDay},
       "line L1 is not in the screen's line list"},
      {"a day that does not exist",
       {"--settings", settings_, "--line", "1", "--date", "2026-02-30"},
       "the date '2026-02-30' is not a date YYYY-MM-DD"},
      {"a date in another form",
       {"--settings", settings_, "--line", "1", "--date", "14/12/2026"},
       "the date '14/12/2026' is not a date YYYY-MM-DD"},
      {"a lot not in that day's list",
       {"--settings", settings_, "--line", "1", "--date", kDay, "--lot", "999"},
       "lot 999 is not in the lot list of 2026-12-14"},
      {"a lot of another day",
       {"--settings", settings_, "--line", "1", "--date", "2026-12-15", "--lot", "1"},
       "lot 1 is not in the lot list of 2026-12-15"},
      {"an origin that may not be picked",
       {"--settings", settings_, "--line", "1", "--date", kDay, "--origin", "MI"},
       "origin 'MI' is not among the destinations a person may pick"},
      {"an unknown origin among known ones",
       {"--settings", settings_, "--line", "1", "--date", kDay, "--origin", "UE", "--origin", "XX"},
       "origin 'XX' is not among the destinations a person may pick"},
      {"a wrong password",
       {"--settings",
        write("wrong", "SERVER NAME=" + plant_.path + "\nUSER NAME=calha\nPASSWORD=x\n"), "--line",
        "1", "--date", kDay},
       "ORA-01017: invalid username/password; logon denied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string out = out_path("bad");
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--out", out});
    const auto run = ReportProcess(args, "bad").wait();
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind("calha report: " + c.error, 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_FALSE(std::filesystem::exists(out));
  }
}

TEST_F(ReportCommand, WrongUseIsStatusTwoWithTheUsage) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--settings", settings_, "--line", "1", "--date", kDay},  // no --out
      {"--settings", settings_, "--line", "1", "--date", kDay, "--out", "x.csv", "--situation",
       "nenhuma"},
      {"--settings", settings_, "--line", "1", "--line", "2", "--date", kDay, "--out", "x.csv"},
      {"--settings", settings_, "--line", "1", "--date", kDay, "--out", "x.csv", "--lote", "1"},
      {"--settings", ::testing::TempDir() + "no-such-settings.txt", "--line", "1", "--date", kDay,
       "--out", "x.csv"},
      {"--settings", settings_, "--line", "1", "--date", kDay, "--out", "x.txt"},
      {"--settings", settings_, "--line", "1", "--date", kDay, "--out", "pdf"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const auto run = ReportProcess(args, "usage").wait();
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.rfind("calha report: ", 0), 0u) << run.err;
  }
}

// Standard output of a command run by the shell.
std::string command_output(const std::string& command) {
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
    pclose(pipe);
  }
  return text;
}

// Files in the folder whose names start with the prefix.
std::vector<std::string> files_starting(const std::string& prefix) {
  std::vector<std::string> found;
  const std::filesystem::path path(prefix);
  for (const auto& entry : std::filesystem::directory_iterator(path.parent_path())) {
    if (entry.path().filename().string().rfind(path.filename().string(), 0) == 0)
      found.push_back(entry.path().filename().string());
  }
  std::sort(found.begin(), found.end());
  return found;
}

TEST_F(ReportCommand, ThePrintedReportAsAPdfWithItsFontsAndEveryPage) {
  const std::string out = ::testing::TempDir() + "calha_report_printed.pdf";
  std::filesystem::remove(out);
  const auto run =
      ReportProcess({"--settings", settings_, "--line", "1", "--date", kDay, "--out", out}, "pdf")
          .wait();
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::int64_t animals = expected(1).first;
  const std::regex said(std::to_string(animals) + " animals, ([0-9]+) pages written to " + out +
                        "\n");
  std::smatch match;
  ASSERT_TRUE(std::regex_match(run.out, match, said)) << run.out;
  EXPECT_NE(command_output("pdfinfo " + out).find("Pages:           " + match[1].str() + "\n"),
            std::string::npos);
  EXPECT_EQ(std::system(("qpdf --check " + out + " >/dev/null").c_str()), 0);
  const std::string first = command_output("pdftotext -l 1 -layout " + out + " -");
  for (const char* text : {"Relatório de Calha de Sangria", "< Todos >", "< Todas >",
                           "Procedência:", "Número do Brinco", "BRIMVALE - Software", "Página:"}) {
    EXPECT_NE(first.find(text), std::string::npos) << text << "\n" << first;
  }
  const std::string fonts = command_output("pdffonts " + out);
  EXPECT_EQ(fonts.find(" no "), std::string::npos) << fonts;  // every font embedded
  EXPECT_EQ(files_starting(out), std::vector<std::string>{"calha_report_printed.pdf"});
}

TEST_F(ReportCommand, ThePrintedReportAsOnePictureAPage) {
  const std::string out = ::testing::TempDir() + "calha_report_pictures.png";
  for (const auto& old : files_starting(::testing::TempDir() + "calha_report_pictures"))
    std::filesystem::remove(::testing::TempDir() + old);
  const auto run = ReportProcess({"--settings", settings_, "--line", "1", "--date", kDay, "--lot",
                                  "1", "--out", out},
                                 "png")
                       .wait();
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> pictures =
      files_starting(::testing::TempDir() + "calha_report_pictures");
  ASSERT_FALSE(pictures.empty());
  EXPECT_EQ(pictures.front(), "calha_report_pictures-1.png");
  EXPECT_NE(
      run.out.find(std::to_string(pictures.size()) + (pictures.size() == 1 ? " page" : " pages") +
                   " written to " + ::testing::TempDir() + "calha_report_pictures-1.png"),
      std::string::npos)
      << run.out;
  // 296.863 x 210.079 mm at 150 dpi; a PNG's width and height follow its 16-byte signature.
  const std::string png = file_text(::testing::TempDir() + pictures.front());
  ASSERT_GT(png.size(), 24u);
  const auto big_endian = [&](std::size_t at) {
    return (std::uint8_t(png[at]) << 24) | (std::uint8_t(png[at + 1]) << 16) |
           (std::uint8_t(png[at + 2]) << 8) | std::uint8_t(png[at + 3]);
  };
  EXPECT_EQ(big_endian(16), 1753);
  EXPECT_EQ(big_endian(20), 1240);
}

// The drawing libraries (cairo, pixman, X11's) are loaded by a run that draws pictures and by no
// other; the dynamic loader lists what it loads when asked.
TEST_F(ReportCommand, OnlyARunThatDrawsPicturesLoadsTheDrawingLibraries) {
  for (const char* kind : {"pdf", "csv", "png"}) {
    SCOPED_TRACE(kind);
    const std::string out = ::testing::TempDir() + "calha_report_loaded." + kind;
    const auto run = ReportProcess({"--settings", settings_, "--line", "1", "--date", kDay, "--lot",
                                    "1", "--out", out},
                                   "loaded", {"env", "LD_DEBUG=files"})
                         .wait();
    ASSERT_EQ(run.status, 0) << run.err;
    const bool pictures = std::string_view(kind) == "png";
    for (const char* library : {"libcairo.so", "libpixman-1.so", "libX11.so"})
      EXPECT_EQ(run.err.find(library) != std::string::npos, pictures) << library;
  }
  for (const auto& picture : files_starting(::testing::TempDir() + "calha_report_loaded"))
    std::filesystem::remove(::testing::TempDir() + picture);
}

// A settings file an editor saved with a byte order mark, with a blank left after the database's
// path: the host's text as a person wrote it.
TEST_F(ReportCommand, ASettingsFileWithAByteOrderMarkAndABlankAfterThePathIsRead) {
  std::string text = plant_.settings("DEFAULT COMPANY=1\r\n");
  text.insert(text.find("\r\n"), " ");
  const std::string settings = write("bom", "\xEF\xBB\xBF" + text);
  ASSERT_NE(file_text(settings).find(plant_.path + " \r\n"), std::string::npos);
  const std::string out = out_path("bom");
  const auto run =
      ReportProcess({"--settings", settings, "--line", "1", "--date", kDay, "--out", out}, "bom")
          .wait();
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, std::to_string(expected(1).first) + " animals written to " + out + "\n");
}

// A data source made in the ODBC administrator (SERVER NAME=DSN=...) reaches the same animals as
// the database file. The driver reads the data source's settings itself; under the sanitizers
// what it loses of them is suppressed by its frames, which only the slow unwinder sees (see
// tests/lsan_suppressions.txt).
TEST_F(ReportCommand, AReportThroughAnOdbcDataSourceListsTheSameAnimals) {
  const std::string odbc_ini =
      write("odbc_ini", std::string("[PlantaTeste]\nDriver=") + CALHA_ODBC_TEST_DRIVER +
                            "\nDatabase=" + plant_.path + "\nLoadExt=" + CALHA_PLANTDB_EXT_PATH +
                            "\nNoCreat=1\n");
  std::string text = plant_.settings("DEFAULT COMPANY=1\r\n");
  text.replace(0, text.find("\r\n"), "SERVER NAME=DSN=PlantaTeste");
  const std::string out = out_path("dsn");
  const auto run =
      ReportProcess({"--settings", write("dsn", text), "--line", "1", "--date", kDay, "--out", out},
                    "dsn", {"env", "ODBCINI=" + odbc_ini, "ASAN_OPTIONS=fast_unwind_on_malloc=0"})
          .wait();
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, std::to_string(expected(1).first) + " animals written to " + out + "\n");
}

// Two people at once on the same plant database, one with origins and one without: each run's
// key-list rows are its own session's.
TEST_F(ReportCommand, TwoRunsAtTheSameTimeEachGiveTheirOwnRows) {
  const std::string china = " AND da.SIGLA = 'CHINA'";
  const auto [all, all_non_conforming] = expected(1);
  const auto [from_china, china_non_conforming] = expected(1, china);
  ASSERT_GT(from_china, 0);
  ASSERT_GT(all, from_china);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const std::string with_origin = out_path("origin"), without = out_path("all");
    ReportProcess first({"--settings", settings_, "--line", "1", "--date", kDay, "--origin",
                         "CHINA", "--out", with_origin},
                        "origin");
    ReportProcess second({"--settings", settings_, "--line", "1", "--date", kDay, "--out", without},
                         "all");
    EXPECT_EQ(first.wait().status, 0);
    EXPECT_EQ(second.wait().status, 0);
    const std::vector<Row> china_rows = parse_csv(file_text(with_origin));
    const std::vector<Row> all_rows = parse_csv(file_text(without));
    EXPECT_EQ(static_cast<std::int64_t>(china_rows.size() - 1), from_china);
    EXPECT_EQ(static_cast<std::int64_t>(all_rows.size() - 1), all);
    const std::size_t destination = column(china_rows, "DESTINO");
    for (std::size_t r = 1; r < china_rows.size(); ++r)
      EXPECT_EQ(china_rows[r][destination], "(SISBOV) China");
  }
}

// Output files: each run writes beside its target and renames when complete, so the tests below
// work in a folder of their own and look at everything left in it.
class ReportOutputs : public ReportCommand {
 protected:
  ReportOutputs()
      : folder_(::testing::TempDir() + "calha_report_outputs_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/") {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  ~ReportOutputs() override { std::filesystem::remove_all(folder_); }

  std::vector<std::string> args(const std::string& out, const std::vector<std::string>& more = {}) {
    std::vector<std::string> words = {"--settings", settings_, "--line", "1",
                                      "--date",     kDay,      "--out",  out};
    words.insert(words.end(), more.begin(), more.end());
    return words;
  }
  std::vector<std::string> left() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  void put(const std::string& name, const std::string& bytes) {
    std::ofstream(folder_ + name, std::ios::binary) << bytes;
  }

  std::string folder_;
};

// The files a kind of output writes for a one-lot report (one page): the PDF, the CSV, the picture.
struct OutKindCase {
  const char* out;
  std::vector<std::string> files;
};
const OutKindCase kOutKinds[] = {
    {"relatorio.pdf", {"relatorio.pdf"}},
    {"relatorio.csv", {"relatorio.csv"}},
    {"relatorio.png", {"relatorio-1.png"}},
};

// A disk that fills up (the file size limit) or a kill while the report is written: the report
// an earlier run left stays whole, and an error gives the system's reason.
TEST_F(ReportOutputs, ADiskThatFillsUpOrAKillKeepsTheOldReportWhole) {
  const struct {
    const char* what;
    const char* shell;
  } stops[] = {
      {"killed at the limit", "ulimit -f 8; exec \"$0\" \"$@\""},
      {"told the disk is full", "ulimit -f 8; trap '' XFSZ; exec \"$0\" \"$@\""},
  };
  for (const auto& kind : kOutKinds) {
    for (const auto& stop : stops) {
      SCOPED_TRACE(std::string(kind.out) + ", " + stop.what);
      std::filesystem::remove_all(folder_);
      std::filesystem::create_directories(folder_);
      for (const auto& file : kind.files) put(file, "old report");
      const auto run =
          ReportProcess(args(folder_ + kind.out), "full", {"/bin/sh", "-c", stop.shell}).wait();
      EXPECT_NE(run.status, 0);
      for (const auto& file : kind.files) EXPECT_EQ(file_text(folder_ + file), "old report");
      if (run.signal) continue;  // a killed run may leave its temporary file
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.err.rfind("calha report: não foi possível gravar " + folder_, 0), 0u)
          << run.err;
      EXPECT_TRUE(run.err.ends_with(": o arquivo passou do tamanho que o sistema permite\n"))
          << run.err;
      EXPECT_EQ(left(), kind.files);
    }
  }
}

// A shorter report over the pictures of a longer one: the pages beyond the new last page go, so
// the folder holds this report's pages alone.
TEST_F(ReportOutputs, PicturesOfAnEarlierLongerReportDoNotStayBesideTheNewOnes) {
  const std::string out = folder_ + "relatorio.png";
  const auto all_lots = ReportProcess(args(out), "long").wait();
  ASSERT_EQ(all_lots.status, 0) << all_lots.err;
  const std::size_t long_run = left().size();
  put("relatorio-1.png.keep", "not a page");
  put("relatorio-01.png", "not a page either");
  const auto one_lot = ReportProcess(args(out, {"--lot", "1"}), "short").wait();
  ASSERT_EQ(one_lot.status, 0) << one_lot.err;
  ASSERT_GT(long_run, 2u);
  EXPECT_EQ(left(), (std::vector<std::string>{"relatorio-01.png", "relatorio-1.png",
                                              "relatorio-1.png.keep"}));
  EXPECT_NE(one_lot.out.find(", 1 page written to " + folder_ + "relatorio-1.png\n"),
            std::string::npos)
      << one_lot.out;
}

// A report kept private stays private when it is written again; a new file gets the umask's mode.
TEST_F(ReportOutputs, TheNewReportTakesTheReplacedFilesModeAndANewOneTheUmasks) {
  for (const auto& kind : kOutKinds) {
    for (const unsigned old_mode : {0600u, 0640u, 0u}) {
      SCOPED_TRACE(std::string(kind.out) + " " + std::to_string(old_mode));
      std::filesystem::remove_all(folder_);
      std::filesystem::create_directories(folder_);
      for (const auto& file : kind.files) {
        if (!old_mode) continue;
        put(file, "old");
        ::chmod((folder_ + file).c_str(), old_mode);
      }
      const mode_t umask_before = ::umask(027);
      const auto run = ReportProcess(args(folder_ + kind.out, {"--lot", "1"}), "mode").wait();
      ::umask(umask_before);
      ASSERT_EQ(run.status, 0) << run.err;
      for (const auto& file : kind.files) {
        struct stat info {};
        ASSERT_EQ(::stat((folder_ + file).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, old_mode ? old_mode : 0640u) << file;
        EXPECT_NE(file_text(folder_ + file), "old");
      }
    }
  }
}

// A symbolic link named by --out is written through to the file it names, whatever the kind, as
// editors do: the link stays, the file it names has the new report.
TEST_F(ReportOutputs, ASymbolicLinkIsWrittenThroughForEveryKind) {
  for (const auto& kind : kOutKinds) {
    SCOPED_TRACE(kind.out);
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ + "real");
    for (const auto& file : kind.files) {
      put("real/" + file, "old");
      std::filesystem::create_symlink("real/" + file, folder_ + file);
    }
    const auto run = ReportProcess(args(folder_ + kind.out, {"--lot", "1"}), "link").wait();
    ASSERT_EQ(run.status, 0) << run.err;
    for (const auto& file : kind.files) {
      EXPECT_TRUE(std::filesystem::is_symlink(folder_ + file)) << file;
      EXPECT_NE(file_text(folder_ + "real/" + file), "old") << file;
    }
  }
}

// An output that cannot be written is found before the work (the settings here name no database,
// so an error about the database would mean the work ran first) and said with the system's reason.
TEST_F(ReportOutputs, AnOutputThatCannotBeWrittenFailsFirstWithTheReason) {
  const std::string no_database =
      write("no_database", "SERVER NAME=" + folder_ + "none.db\nUSER NAME=calha\nPASSWORD=x\n");
  std::filesystem::create_directory(folder_ + "pasta.pdf");
  std::filesystem::create_directory(folder_ + "pasta.csv");
  std::filesystem::create_directory(folder_ + "pasta-1.png");
  put("arquivo", "x");
  const struct {
    std::string out, error;
  } cases[] = {
      {folder_ + "pasta.pdf", "não foi possível gravar " + folder_ + "pasta.pdf: é uma pasta"},
      {folder_ + "pasta.csv", "não foi possível gravar " + folder_ + "pasta.csv: é uma pasta"},
      {folder_ + "pasta.png", "não foi possível gravar " + folder_ + "pasta-1.png: é uma pasta"},
      {folder_ + "nenhuma/r.csv", "não foi possível criar " + folder_ + "nenhuma/r.csv."},
      {folder_ + "nenhuma/r.png", "não foi possível criar " + folder_ + "nenhuma/r-1.png."},
      {folder_ + "arquivo/r.pdf",
       "não foi possível gravar " + folder_ + "arquivo/r.pdf: uma parte"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.out);
    const auto run =
        ReportProcess({"--settings", no_database, "--line", "1", "--date", kDay, "--out", c.out},
                      "unwritable")
            .wait();
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind("calha report: " + c.error, 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_TRUE(run.err.ends_with(": é uma pasta\n") ||
                run.err.ends_with(".partial: a pasta não existe\n") ||
                run.err.ends_with(": uma parte do caminho não é uma pasta\n"))
        << run.err;
  }
  EXPECT_EQ(left(), (std::vector<std::string>{"arquivo", "pasta-1.png", "pasta.csv", "pasta.pdf"}));
}

// 255 bytes is the longest name the disk keeps; a name a little shorter is written whole.
TEST_F(ReportOutputs, ANameAsLongAsTheDiskAllowsIsWritten) {
  for (const char* extension : {".pdf", ".csv", ".png"}) {
    SCOPED_TRACE(extension);
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    const std::string name = std::string(244, 'r') + extension;  // 248; pages add "-1"
    const auto run = ReportProcess(args(folder_ + name, {"--lot", "1"}), "long_name").wait();
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> files = left();
    ASSERT_FALSE(files.empty());
    EXPECT_EQ(files.front(),
              std::string(extension) == ".png" ? std::string(244, 'r') + "-1.png" : name);
  }
}

// A killed run's temporary file named after its process id made every later run with that id
// fail; a PID namespace gives the run the same id every time.
TEST_F(ReportOutputs, ATemporaryFileAKilledRunLeftIsNoObstacle) {
  if (std::system("unshare --pid --fork true 2>/dev/null") != 0)
    GTEST_SKIP() << "no PID namespace here";
  for (const char* out : {"relatorio.pdf", "relatorio.csv"}) {
    SCOPED_TRACE(out);
    for (int pid = 1; pid < 10; ++pid) put(std::string(out) + ".part" + std::to_string(pid), "x");
    const auto run =
        ReportProcess(args(folder_ + out), "killed_before", {"unshare", "--pid", "--fork"}).wait();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(folder_ + out));
  }
}

// What a spreadsheet would run or show turned around is written as text: formulas get a leading
// quote, control characters and direction marks become U+FFFD, as bytes that are no UTF-8 do.
TEST_F(ReportOutputs, TheCsvKeepsFormulasAndControlCharactersFromASpreadsheet) {
  const struct {
    std::string stored, written;
  } cases[] = {
      {"=HYPERLINK(\"x\")", "'=HYPERLINK(\"x\")"},
      {"+55", "'+55"},
      {"-12", "'-12"},
      {"@SOMA", "'@SOMA"},
      {"\tTAB", "'\tTAB"},
      {"\rCR", "'\rCR"},
      {"A\x1b[31mB", "A\xEF\xBF\xBD[31mB"},
      {std::string("NUL\0X", 5), "NUL"},  // both drivers end a text at its NUL
      {"\xE2\x80\xAE"
       "cba",
       "\xEF\xBF\xBD"
       "cba"},
      {"ruim\xFF", "ruim\xEF\xBF\xBD"},
      {"BR-123 ção", "BR-123 ção"},
  };
  const int count = static_cast<int>(std::size(cases));
  for (int i = 0; i < count; ++i) {
    SqliteStatement(raw_.get(),
                    R"(UPDATE "TORVA_PEC.REGISTRO_ABATE" SET NUMERO_BRINCO = ?1
                        WHERE ID_REGISTRO_ABATE % ?2 = ?3)")
        .bind_text(1, cases[i].stored)
        .bind_int(2, count)
        .bind_int(3, i)
        .step();
  }
  const std::string out = folder_ + "relatorio.csv";
  const auto run = ReportProcess(args(out), "csv_texts").wait();
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<Row> rows = parse_csv(file_text(out));
  const std::size_t brinco = column(rows, "BRINCO"), place = column(rows, "SEQUENCIA_ABATE");
  std::set<std::string> seen;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    seen.insert(rows[r][brinco]);
    EXPECT_NE(rows[r][place].front(), '\'') << "a number is no text";
  }
  std::set<std::string> expected;
  for (const auto& c : cases) expected.insert(c.written);
  EXPECT_EQ(seen, expected);
}

// Random argument sets, as a hostile tester types them, with a fixed seed and a bounded number of
// runs: every run ends by itself with status 0, 1 or 2 and says so in one line (the usage follows
// a status 2), and no temporary file stays behind.
TEST_F(ReportOutputs, RandomArgumentsEndWithAnAnswerAndLeaveNoTemporaryFile) {
  std::mt19937 random(20261217);
  const auto pick = [&](const std::vector<std::string>& values) {
    return values[random() % values.size()];
  };
  const std::vector<std::vector<std::string>> values = {
      {"--settings", settings_, settings_, beto_settings_, "/dev/null", folder_ + "none.txt", ""},
      {"--line", "1", "1", "2", "3", "4", "L1", "-1", "99999999999999999999", "", "1 "},
      {"--date", kDay, kDay, "2026-12-15", "2026-02-30", "14/12/2026", "", "2026-12-14x"},
      {"--lot", "0", "1", "2", "999", "-1", "1e3", "", "0x1"},
      {"--situation", "todas", "conforme", "nao-conforme", "", "TODAS", "nenhuma"},
      {"--origin", "CHINA", "UE", "MI", "", "'; DELETE TORVA.CLAUSULA_IN; --", "ção", "\x1b[2J"},
      {"--out", folder_ + "r.csv", folder_ + "r.pdf", folder_ + "r.png", folder_ + "r.txt",
       folder_ + "R.PDF", folder_, folder_ + "nenhuma/r.csv", folder_ + "-.csv", "-"},
      {"--unknown", "x"},
  };
  for (int run = 0; run < 30; ++run) {
    std::vector<std::string> words;
    for (const auto& option : values) {
      if (random() % 100 < (option[0] == "--unknown" ? 5 : 85)) {
        words.push_back(option[0]);
        words.push_back(pick(std::vector<std::string>(option.begin() + 1, option.end())));
      }
    }
    if (random() % 10 == 0) words.pop_back();  // an option without its value
    if (random() % 10 == 0) std::shuffle(words.begin(), words.end(), random);
    SCOPED_TRACE(::testing::PrintToString(words));
    const auto result = ReportProcess(words, "random").wait();
    EXPECT_EQ(result.signal, 0);
    ASSERT_TRUE(result.status >= 0 && result.status <= 2) << result.err;
    if (result.status == 0) {
      EXPECT_EQ(result.err, "");
      EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 1) << result.out;
    } else {
      EXPECT_EQ(result.err.rfind("calha report: ", 0), 0u) << result.err;
      if (result.status == 1) {
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
      }
    }
    for (const auto& name : left()) EXPECT_FALSE(name.ends_with(".partial")) << name;
  }
}

}  // namespace
}  // namespace calha
