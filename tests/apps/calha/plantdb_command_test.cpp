// `calha plantdb create`: what it refuses (one line on stderr, status 2), where the passwords come
// from, and the database it leaves behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "apps/calha/commands.h"
#include "core/role_password.h"
#include "plantdb/password_hash.h"
#include "tests/plantdb/plantdb_test_support.h"

namespace calha {
namespace {

using test::ask;
using test::value;

// Runs `calha plantdb create` in this process through plantdb_command with captured streams, and
// in one test as a child process through the shell. Each test starts from SetUp, which puts both
// password variables in the environment and takes a fresh database path; TearDown removes the
// variables again. The tests check the exit status (2 for refused arguments or settings, 1 for a
// failure while making the file, 0 on success) and that stderr is one line. They also check that a
// refusal leaves no file, and what a made database holds: logons, the role, rows and password
// hashes.
constexpr const char* kRoleSecret = "Papel_Secreto_9";
constexpr const char* kUserSecret = "Usuario-Secreto-9";

// Status and both captured streams of one run, so a test can check all three together.
struct CommandRun {
  int status;
  std::string out, err;
};

// String streams take the place of stdout and stderr; the passwords come from the environment the
// fixture set, not from the arguments.
CommandRun plantdb(const Args& args) {
  std::ostringstream out, err;
  const int status = plantdb_command(args, out, err);
  return {status, out.str(), err.str()};
}

class PlantdbCommand : public ::testing::Test {
 protected:
  // Both variables are overwritten (third argument 1), so calling SetUp again restores values a
  // test changed, as the missing-variable test does at the top of each turn.
  void SetUp() override {
    setenv("CALHA_ROLE_PASSWORD", kRoleSecret, 1);
    setenv("CALHA_USER_PASSWORD", kUserSecret, 1);
    path_ = test::fresh_database_path();
  }
  void TearDown() override {
    unsetenv("CALHA_ROLE_PASSWORD");
    unsetenv("CALHA_USER_PASSWORD");
  }
  // The refusal tests assert that nothing is ever created at this path.
  std::string path_;
};

TEST_F(PlantdbCommand, RefusesBadArgumentsWithOneLineAndStatusTwo) {
  // Each case breaks one rule: missing or unknown subcommand, missing file, an option without a
  // value or with a malformed one, 1000001 animals, impossible dates (month 13, 29 February 2023),
  // dates not in YYYY-MM-DD or in year 0 or 1, a negative seed or one past the 64-bit maximum,
  // user names starting with a digit or holding a space or quotes, a second file, an unknown
  // option, --empty with --animals, a repeated option, and iteration counts just outside 20000 to
  // 10000000.
  const std::vector<Args> cases = {
      {},
      {"drop", "x.db"},
      {"create"},
      {"create", path_, "--animals"},
      {"create", path_, "--animals", "many"},
      {"create", path_, "--animals", "-1"},
      {"create", path_, "--animals", "1000001"},
      {"create", path_, "--animals", "12x"},
      {"create", path_, "--date", "2024-13-01"},
      {"create", path_, "--date", "2023-02-29"},
      {"create", path_, "--date", "15/05/2024"},
      {"create", path_, "--date", "2024-5-15"},
      {"create", path_, "--date", "0001-01-01"},
      {"create", path_, "--date", "0000-01-01"},
      {"create", path_, "--seed", "-3"},
      {"create", path_, "--seed", "18446744073709551616"},
      {"create", path_, "--user", "1calha"},
      {"create", path_, "--user", "cal ha"},
      {"create", path_, "--user", "x'; DROP TABLE y; --"},
      {"create", path_, "other.db"},
      {"create", path_, "--verbose"},
      {"create", path_, "--empty", "--animals", "5"},
      {"create", path_, "--seed", "1", "--seed", "2"},
      {"create", path_, "--iterations"},
      {"create", path_, "--iterations", "19999"},
      {"create", path_, "--iterations", "10000001"},
      {"create", path_, "--iterations", "50k"},
      {"create", path_, "--iterations", "30000", "--iterations", "40000"},
  };
  for (const auto& args : cases) {
    const CommandRun run = plantdb(args);
    std::string joined;
    // The joined arguments label each failed expectation, so the failing case can be told apart.
    for (const auto& a : args) joined += a + " ";
    EXPECT_EQ(run.status, 2) << joined;
    EXPECT_EQ(run.out, "") << joined;
    ASSERT_FALSE(run.err.empty()) << joined;
    // The first newline being the last character means stderr is exactly one line, ended by a
    // newline.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << joined << ": " << run.err;
    // The refusal comes before anything is written.
    EXPECT_FALSE(std::filesystem::exists(path_)) << joined;
  }
}

TEST_F(PlantdbCommand, NamesAMissingPasswordVariableButNoValue) {
  for (const char* missing : {"CALHA_ROLE_PASSWORD", "CALHA_USER_PASSWORD"}) {
    // Each turn begins with both variables set and a new path; only the named one is then removed.
    SetUp();
    unsetenv(missing);
    CommandRun run = plantdb({"create", path_, "--animals", "3"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(missing), std::string::npos) << run.err;
    // The message names the variable, but neither password value appears in it.
    EXPECT_EQ(run.err.find(kRoleSecret), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find(kUserSecret), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(path_));
    // This run has no --animals, so the refusal does not depend on the other options.
    setenv(missing, "", 1);  // empty is as good as missing
    run = plantdb({"create", path_});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(missing), std::string::npos) << run.err;
  }
}

TEST_F(PlantdbCommand, CreatesADayTheUserCanLogOnTo) {
  const CommandRun run =
      plantdb({"create", path_, "--date", "2024-05-15", "--animals", "40", "--seed", "5"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // The report names the file by its absolute path, even though it was given as path_.
  const std::string absolute = std::filesystem::absolute(path_).string();
  EXPECT_NE(run.out.find(absolute), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("4 companies, 8 production lines, "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("40 animals slaughtered on 2024-05-15 (seed 5)"), std::string::npos)
      << run.out;
  // The whole report is one paragraph: its only newline is the last character.
  EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << run.out;  // one paragraph
  EXPECT_EQ(run.out.find(kUserSecret), std::string::npos);

  const auto db = open_plant_database(path_);
  // A wrong user password is answered with the Oracle-style logon error text.
  EXPECT_EQ(ask(db.get(), "SELECT ORA_LOGON('calha', 'wrong')").text,
            "ORA-01017: invalid username/password; logon denied");
  ASSERT_TRUE(ask(db.get(), std::string("SELECT ORA_LOGON('calha', '") + kUserSecret + "')").ok);
  // A wrong role password fails; only the one from CALHA_ROLE_PASSWORD enables TORVA_USER.
  EXPECT_FALSE(ask(db.get(), "SELECT ORA_SET_ROLE('TORVA_USER', 'wrong')").ok);
  EXPECT_TRUE(
      ask(db.get(), std::string("SELECT ORA_SET_ROLE('TORVA_USER', '") + kRoleSecret + "')").ok);
  EXPECT_EQ(value(db.get(),
                  R"(SELECT count(*) FROM "TORVA_PEC.REGISTRO_ABATE" WHERE DATA_ABATE = 45427)"),
            "40");
  // Every company, also one inserted after the user was created.
  test::run(db.get(), R"(INSERT INTO "TORVA_FIS.EMPRESA" (CODIGO_EMPRESA) VALUES (77))");
  // The expected 2 covers a company made by the command and the one inserted after the user
  // existed.
  EXPECT_EQ(value(db.get(), "SELECT TORVA__PERMISSAO_EMPRESA(77) + TORVA__PERMISSAO_EMPRESA(3)"),
            "2");

  // The file holds hashes, not the passwords.
  std::ifstream file(path_, std::ios::binary);
  // The raw bytes of the database file, searched for either password as plain text.
  const std::string bytes{std::istreambuf_iterator<char>(file), {}};
  EXPECT_EQ(bytes.find(kUserSecret), std::string::npos);
  EXPECT_EQ(bytes.find(kRoleSecret), std::string::npos);
}

// A site raises the work factor of the hashes it makes; each hash keeps its count, by which the
// logon and SET ROLE check it.
TEST_F(PlantdbCommand, IterationsRaiseTheWorkFactorOfTheNewHashes) {
  struct Case {
    std::vector<std::string> option;
    int stored;
  };
  // Without the option the stored count is kPasswordHashIterations; with it, the given 50000.
  const Case cases[] = {{{}, kPasswordHashIterations}, {{"--iterations", "50000"}, 50'000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // --force lets the second case replace the file the first made; --empty keeps each run to
    // schema, role and user.
    Args args = {"create", path_, "--empty", "--force"};
    args.insert(args.end(), c.option.begin(), c.option.end());
    const CommandRun run = plantdb(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto db = open_plant_database(path_);
    // The user's hash and the role's hash both carry the count.
    for (const char* table : {"PLANTDB.DB_USER", "PLANTDB.DB_ROLE"})
      EXPECT_EQ(password_hash_iterations(
                    value(db.get(), std::string("SELECT PASSWORD_HASH FROM \"") + table + "\"")),
                c.stored)
          << table;
    EXPECT_TRUE(ask(db.get(), std::string("SELECT ORA_LOGON('calha', '") + kUserSecret + "')").ok);
    EXPECT_TRUE(
        ask(db.get(), std::string("SELECT ORA_SET_ROLE('TORVA_USER', '") + kRoleSecret + "')").ok);
    // A different role password is still refused whatever the count.
    EXPECT_FALSE(ask(db.get(), "SELECT ORA_SET_ROLE('TORVA_USER', 'Papel_Secreto_8')").ok);
  }
}

TEST_F(PlantdbCommand, KeepsAnExistingFileUnlessForced) {
  { std::ofstream(path_) << "not a database"; }
  CommandRun run = plantdb({"create", path_, "--animals", "3"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("already exists"), std::string::npos) << run.err;
  std::ifstream before(path_);
  // The refused run left the file's text exactly as written.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(before), {}), "not a database");

  // With --force the same file is replaced by a database holding the 3 animals.
  run = plantdb({"create", path_, "--animals", "3", "--force"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto db = open_plant_database(path_);
  EXPECT_EQ(value(db.get(), R"(SELECT count(*) FROM "TORVA_PEC.REGISTRO_ABATE")"), "3");
}

TEST_F(PlantdbCommand, EmptyCreatesSchemaRoleAndUserOnly) {
  const CommandRun run = plantdb({"create", path_, "--empty", "--user", "Operador"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("0 companies, 0 production lines, 0 slaughter lots and 0 animals"),
            std::string::npos)
      << run.out;
  // The user name given as Operador is stored and reported upper-cased.
  EXPECT_NE(run.out.find("user OPERADOR"), std::string::npos) << run.out;
  const auto db = open_plant_database(path_);
  EXPECT_EQ(value(db.get(), R"(SELECT count(*) FROM "TORVA_FIS.EMPRESA")"), "0");
  EXPECT_EQ(value(db.get(), R"(SELECT USERNAME FROM "PLANTDB.DB_USER")"), "OPERADOR");
  EXPECT_EQ(value(db.get(), R"(SELECT ROLE FROM "PLANTDB.DB_ROLE")"), "TORVA_USER");
  // The stored user hash checks against the password from CALHA_USER_PASSWORD.
  EXPECT_TRUE(verify_password(kUserSecret,
                              value(db.get(), R"(SELECT PASSWORD_HASH FROM "PLANTDB.DB_USER")")));
}

// "--" ends the options: a FILE whose name begins with "-" is a file, not an unknown option.
TEST_F(PlantdbCommand, DoubleDashEndsTheOptions) {
  // The working folder is moved to TempDir below, so the relative name "-plant.db" resolves to
  // this path.
  const std::string dashed = ::testing::TempDir() + "-plant.db";
  std::filesystem::remove(dashed);
  const std::filesystem::path here = std::filesystem::current_path();
  std::filesystem::current_path(::testing::TempDir());
  // Without "--" the name is read as an option and refused with status 2.
  const CommandRun refused = plantdb({"create", "-plant.db", "--empty"});
  const CommandRun run = plantdb({"create", "--empty", "--", "-plant.db"});
  // The working folder is restored before any expectation is checked.
  std::filesystem::current_path(here);
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err, "calha plantdb: unknown option -plant.db\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(std::filesystem::exists(dashed));
  std::filesystem::remove(dashed);
}

TEST_F(PlantdbCommand, AFailureLeavesNoFileBehind) {
  // A folder that does not exist, and a name of 300 characters plus the extension.
  const std::string paths[] = {
      ::testing::TempDir() + "plantdb_no_such_folder/x/y.db",
      ::testing::TempDir() + std::string(300, 'n') + ".db",  // a name too long to look up
  };
  for (const std::string& path : paths) {
    const CommandRun run = plantdb({"create", path, "--animals", "3"});
    // Status 1, not 2: the arguments are valid, and the failure comes while making the file.
    EXPECT_EQ(run.status, 1);
    // rfind from position 0 returning 0 means stderr begins with the prefix.
    EXPECT_EQ(run.err.rfind("calha plantdb: ", 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    std::error_code error;
    // The error_code overload keeps the over-long name from throwing instead of answering false.
    EXPECT_FALSE(std::filesystem::exists(path, error));
  }
}

// Names SQLite opens as something other than a file on disk would make a database that is gone when
// the command ends: refused, before anything is written, and no file appears under such a name.
TEST_F(PlantdbCommand, RefusesANameThatIsNoFileOnDisk) {
  const std::filesystem::path here = std::filesystem::current_path();
  std::filesystem::current_path(::testing::TempDir());
  // The empty name, SQLite's in-memory name and two URI forms; each fails with status 1 even with
  // --force.
  for (const char* name : {"", ":memory:", "file:plant.db?mode=memory", "file:plant.db"}) {
    SCOPED_TRACE(name);
    const CommandRun run = plantdb({"create", name, "--animals", "3", "--force"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("is no file on disk"), std::string::npos) << run.err;
    // No journal appears for any of the names either.
    EXPECT_FALSE(std::filesystem::exists(std::string(name) + "-journal"));
  }
  EXPECT_FALSE(std::filesystem::exists(":memory:"));
  EXPECT_FALSE(std::filesystem::exists("plant.db"));
  std::filesystem::current_path(here);
}

// A run that cannot finish the file, because writing it is refused (the file size limit with its
// signal ignored) or because it is killed (the signal's default), leaves the old file whole under
// its name, and nothing half-made there.
TEST_F(PlantdbCommand, ARunThatCannotFinishKeepsTheOldFile) {
  // The process id in the name keeps concurrent runs of the test out of each other's folder.
  const std::filesystem::path folder =
      ::testing::TempDir() + "plantdb_unfinished_" + std::to_string(::getpid());
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "plant.db").string();
  // A finished database with 5 animals, which each case must leave whole.
  ASSERT_EQ(plantdb({"create", path, "--animals", "5", "--seed", "7"}).status, 0);
  struct Case {
    const char* name;
    const char* signal;  // what the shell does with SIGXFSZ before starting calha
    bool partial_left;
  };
  // With SIGXFSZ ignored the write fails and the command removes its .partial file itself; with
  // the default action the signal kills it and the .partial stays.
  const Case cases[] = {{"write refused", "trap '' XFSZ;", false}, {"killed", "", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // ulimit -f caps the size of any file the child writes, and 20000 animals are expected to pass
    // it; exec makes calha the shell's process, so the signal and status are its own.
    const std::string command = std::string("ulimit -f 256; ") + c.signal + " exec '" + CALHA_EXE +
                                "' plantdb create '" + path +
                                "' --animals 20000 --force >/dev/null 2>&1";
    EXPECT_NE(std::system(command.c_str()), 0);
    const auto db = open_plant_database(path);
    // The old file still answers with its 5 animals.
    EXPECT_EQ(value(db.get(), R"(SELECT count(*) FROM "TORVA_PEC.REGISTRO_ABATE")"), "5");
    int partial = 0, journals = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      partial += name.ends_with(".partial");
      journals += name == "plant.db-journal";
    }
    EXPECT_EQ(partial, c.partial_left ? 1 : 0);
    // No journal is left beside the file in either case.
    EXPECT_EQ(journals, 0);
    // A leftover .partial is removed so that the next case counts from zero.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.path().filename().string().find(".partial") != std::string::npos)
        std::filesystem::remove(entry.path());
  }
  std::filesystem::remove_all(folder);
}

// The role password goes into SET ROLE as Oracle reads a password without quotes; one the library
// would refuse is refused here with the library's own words, naming the setting and not the value.
TEST_F(PlantdbCommand, TakesOnlyARolePasswordTheLibraryTakes) {
  struct Case {
    const char* password;
    bool taken;
  };
  // The refused cases start with something other than a letter, or hold a space, quote, hyphen,
  // semicolon or a non-ASCII letter; a single letter and underscore, dollar and hash after the
  // first letter are taken.
  const Case cases[] = {{"_Papel9", false}, {"$Papel9", false},   {"#Papel9", false},
                        {"9Papel", false},  {"Pa pel9", false},   {"Pa'pel9", false},
                        {"Papel-9", false}, {"Papelção9", false}, {"Pa;pel9", false},
                        {"P", true},        {"Pa_$#9z", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.password);
    setenv("CALHA_ROLE_PASSWORD", c.password, 1);
    // Removing the file from an earlier taken case lets the existence check below follow this case
    // alone.
    std::filesystem::remove(path_);
    const CommandRun run = plantdb({"create", path_, "--empty"});
    EXPECT_EQ(run.status, c.taken ? 0 : 2) << run.err;
    EXPECT_EQ(std::filesystem::exists(path_), c.taken);
    if (c.taken) continue;
    // The message is exactly the library's rule after the command's prefix.
    EXPECT_EQ(run.err, std::string("calha plantdb: ") + kRolePasswordRule + "\n");
    EXPECT_EQ(run.err.find(c.password), std::string::npos);
  }
}

}  // namespace
}  // namespace calha
