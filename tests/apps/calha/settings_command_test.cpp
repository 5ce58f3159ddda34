#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "apps/calha/commands.h"

namespace calha {
namespace {

struct CommandRun {
  int status;
  std::string out, err;
};

CommandRun run_on_bytes(const std::string& bytes) {
  const std::string path = ::testing::TempDir() + "calha_settings_test.txt";
  std::ofstream(path, std::ios::binary) << bytes;
  std::ostringstream out, err;
  const int status = settings_command({path}, out, err);
  std::remove(path.c_str());
  return {status, out.str(), err.str()};
}

TEST(SettingsCommand, PrintsTheParametersTheHostWouldSet) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* expected;
  };
  const Case cases[] = {
      {"lower-case keys", "server name=plant.db\nuser name=calha\npassword=x\ndefault company=5\n",
       "Database=plant.db\nUser_Name=calha\nPassword=(set)\nDEFAULT COMPANY=5\n"},
      {"blank before the equals sign", "SERVER NAME =plant.db\nUSER NAME=calha\n",
       "Database=\nUser_Name=calha\nPassword=(empty)\n"},
      {"value with equals signs and blanks", "SERVER NAME= //h:1521/S = x \nPASSWORD=\n",
       "Database= //h:1521/S = x \nUser_Name=\nPassword=(empty)\n"},
      {"repeated key", "USER NAME=first\nUSER NAME=second\n",
       "Database=\nUser_Name=first\nPassword=(empty)\n"},
      {"CR only", "SERVER NAME=a\rUSER NAME=b\rPASSWORD=c\rDEFAULT COMPANY=12",
       "Database=a\nUser_Name=b\nPassword=(set)\nDEFAULT COMPANY=12\n"},
      {"LF only", "SERVER NAME=a\nUSER NAME=b\nPASSWORD=c",
       "Database=a\nUser_Name=b\nPassword=(set)\n"},
      {"empty file", "", "Database=\nUser_Name=\nPassword=(empty)\n"},
      {"bytes after a NUL are not seen", std::string("USER NAME=a\0\nPASSWORD=x", 24),
       "Database=\nUser_Name=a\nPassword=(empty)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CommandRun r = run_on_bytes(c.bytes);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, c.expected);
    EXPECT_EQ(r.err, "");
  }
}

TEST(SettingsCommand, NeverPrintsThePassword) {
  const CommandRun r = run_on_bytes("PASSWORD=hunter2\n");
  EXPECT_EQ(r.out.find("hunter2"), std::string::npos);
}

TEST(SettingsCommand, MissingFileIsAOneLineErrorWithStatusTwo) {
  std::ostringstream out, err;
  EXPECT_EQ(settings_command({"/nonexistent/settings.txt"}, out, err), 2);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "calha settings: cannot read /nonexistent/settings.txt\n");
  std::ostringstream folder_out, folder_err;
  EXPECT_EQ(settings_command({::testing::TempDir()}, folder_out, folder_err), 2);
  EXPECT_EQ(folder_err.str(), "calha settings: cannot read " + ::testing::TempDir() + "\n");
  EXPECT_EQ(settings_command({}, out, err), 2);
}

}  // namespace
}  // namespace calha
