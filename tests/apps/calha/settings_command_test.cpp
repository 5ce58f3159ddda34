// What calha settings prints for a host's settings file: the parameters the host would set, never
// a password (also one inside a connection string), read errors with status 2, and files that are
// huge, endless or random bytes; each case is written to a temporary file and run in process.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

#include "apps/calha/command_input.h"
#include "apps/calha/commands.h"
#include "core/settings_text.h"
#include "data/database_error.h"
#include "data/odbc/odbc_connect_string.h"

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
      {"value with equals signs and blanks inside; those around it go",
       "SERVER NAME= //h:1521/S = x \nPASSWORD=\n",
       "Database=//h:1521/S = x\nUser_Name=\nPassword=(empty)\n"},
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

// A password inside the server's value is shown as (set) too: an Oracle connect string's, and
// the PWD= or Password= of an ODBC connection string.
TEST(SettingsCommand, APasswordInsideTheServerValueIsShownAsSet) {
  const std::pair<const char*, const char*> cases[] = {
      {"scott/tiger@PLANTA", "scott/(set)@PLANTA"},
      {"scott/tiger@//db.planta:1521/ORCL", "scott/(set)@//db.planta:1521/ORCL"},
      {"scott/\"t@g/r\"@PLANTA", "scott/(set)@PLANTA"},
      {"DRIVER={Oracle};DBQ=PLANTA;UID=scott;PWD=tiger",
       "DRIVER={Oracle};DBQ=PLANTA;UID=scott;PWD=(set)"},
      {"Driver=X;Password={ti;ger}};};Database=f.db", "Driver=X;Password=(set);Database=f.db"},
      {"pwd= tiger ;UID=scott", "pwd=(set);UID=scott"},
      {"DSN=P;;PWD=tiger", "DSN=P;;PWD=(set)"},
      {"DSN=P;Trusted;PWD=tiger", "DSN=P;Trusted;PWD=(set)"},
      {"DSN=P; ;PWD=tiger", "DSN=P; ;PWD=(set)"},
      {"DSN=P;{x};PWD=tiger", "DSN=P;{x};PWD=(set)"},
      {"DSN=P;K={;PWD=tiger}", "DSN=P;K={;PWD=(set)"},
      {"//db.planta:1521/ORCL", "//db.planta:1521/ORCL"},
      {"PLANTA", "PLANTA"},
      {"plant.db", "plant.db"},
  };
  for (const auto& [server, shown] : cases) {
    SCOPED_TRACE(server);
    const CommandRun r = run_on_bytes(std::string("SERVER NAME=") + server + "\n");
    EXPECT_EQ(r.out, "Database=" + std::string(shown) + "\nUser_Name=\nPassword=(empty)\n");
    EXPECT_EQ(r.out.find("tiger"), std::string::npos);
    EXPECT_EQ(r.out.find("t@g"), std::string::npos);
  }
}

// The file is read as the host's text is: up to the first NUL, and no further than a settings
// text can be, so /dev/zero ends at once and a huge file is refused after a few KB.
TEST(SettingsCommand, ReadsNoMoreThanASettingsTextCanBe) {
  std::ostringstream out, err;
  EXPECT_EQ(settings_command({"/dev/zero"}, out, err), 0);
  EXPECT_EQ(out.str(), "Database=\nUser_Name=\nPassword=(empty)\n");

  std::string lines;
  while (lines.size() <= kLongestSettingsText) lines += "=\n";
  CommandRun r = run_on_bytes(lines);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("holds more than 16384 bytes"), std::string::npos) << r.err;

  r = run_on_bytes("USER NAME=a\n" + std::string(kLongestSettingsText, '\0'));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "Database=\nUser_Name=a\nPassword=(empty)\n");
  r = run_on_bytes(std::string(kLongestSettingsText - 12, ' ') + "\nUSER NAME=b");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("User_Name=b"), std::string::npos);
}

TEST(SettingsCommand, ReadErrorsSayWhyWithStatusTwo) {
  std::ostringstream out, err;
  EXPECT_EQ(settings_command({"/nonexistent/settings.txt"}, out, err), 2);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(),
            "calha settings: cannot read /nonexistent/settings.txt: No such file or directory\n");
  std::ostringstream folder_out, folder_err;
  EXPECT_EQ(settings_command({::testing::TempDir()}, folder_out, folder_err), 2);
  EXPECT_EQ(folder_err.str(),
            "calha settings: cannot read " + ::testing::TempDir() + ": Is a directory\n");
  EXPECT_EQ(settings_command({}, out, err), 2);
  EXPECT_EQ(settings_command({"-x"}, out, err), 2);
}

// "--" ends the options, so a file whose name begins with "-" can be read.
TEST(SettingsCommand, DoubleDashEndsTheOptions) {
  const std::string path = ::testing::TempDir() + "-settings.txt";
  std::ofstream(path, std::ios::binary) << "USER NAME=dash\n";
  std::ostringstream out, err;
  EXPECT_EQ(settings_command({"--", path}, out, err), 0) << err.str();
  EXPECT_EQ(out.str(), "Database=\nUser_Name=dash\nPassword=(empty)\n");
  std::remove(path.c_str());
}

// Random bytes, some with NULs, line ends and equals signs, never make the reader fail, print a
// password or print more lines than the parameters.
TEST(SettingsCommand, RandomBytesAreReadSafely) {
  std::mt19937 random(20261214);
  const std::string alphabet = std::string("=\r\n\0 PASSWORDSERVERNAMEpasswordx/@;{}", 37);
  for (int run = 0; run < 300; ++run) {
    std::string bytes(std::uniform_int_distribution<std::size_t>(0, 600)(random), '\0');
    for (char& b : bytes)
      b = run % 2 ? alphabet[random() % alphabet.size()] : static_cast<char>(random() & 0xFF);
    bytes.insert(0, "PASSWORD=S3gr3d0\n");
    SCOPED_TRACE(run);
    const CommandRun r = run_on_bytes(bytes);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.find("S3gr3d0"), std::string::npos);
    EXPECT_LE(std::count(r.out.begin(), r.out.end(), '\n'), 4);
  }
}

// A connection string's attributes as the plainest driver reads it (the SQLite ODBC driver): a
// value runs to the next ";" whatever its braces; pieces without "=" carry nothing.
std::size_t literal_attributes(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at <= text.size();) {
    const std::size_t end = std::min(text.find(';', at), text.size());
    if (text.substr(at, end - at).find('=') != std::string_view::npos) ++count;
    at = end + 1;
  }
  return count;
}

// Random settings texts, as a hostile tester writes them: every password a connection string in
// SERVER NAME carries (after PWD= or Password=, braced or not, behind empty pieces and bare words)
// stays out of what calha settings prints; and USER NAME and PASSWORD, whatever they hold, either
// are refused or add exactly UID and PWD to the connection string, read as the plainest driver
// reads it.
TEST(SettingsCommand, RandomSettingsTextsShowNoPasswordAndAddNoAttribute) {
  std::mt19937 random(20261217);
  const auto pick = [&](std::initializer_list<std::string_view> choices) {
    return std::string(choices.begin()[random() % choices.size()]);
  };
  const auto junk = [&] {
    std::string out;
    for (std::size_t n = random() % 6; n > 0; --n) {
      out += pick({";",
                   ";;",
                   " ",
                   "{",
                   "}",
                   "}}",
                   "=",
                   "Trusted",
                   "DSN=P",
                   "DRIVER={X Y}",
                   "UID=u",
                   "LoadExt=/tmp/x.so",
                   "Database=/o.db",
                   "\t",
                   "\xC3",
                   "\xFF",
                   "é",
                   "\x01",
                   "scott/",
                   "@P",
                   "\""});
    }
    return out;
  };
  for (int run = 0; run < 1500; ++run) {
    SCOPED_TRACE(run);
    const std::string canary = "S3cr" + std::to_string(run) + "t";
    std::string server = pick({"DSN=P", "DRIVER={X}", ""});
    for (std::size_t n = 1 + random() % 3; n > 0; --n)
      server += junk() + ";" + pick({"", " "}) + pick({"PWD", "Password", "pwd"}) +
                pick({"", " "}) + "=" + pick({"", "{", " "}) + canary + junk();
    const std::string eol = pick({"\r\n", "\n", "\r"});
    std::string text = pick({"server name", "SERVER NAME"}) + "=" + server + eol +
                       "USER NAME=" + pick({"CALHA", "op"}) + junk() + eol +
                       "PASSWORD=" + pick({"p", "x y"}) + junk() + eol;
    if (random() % 4 == 0) text += std::string(1, '\0') + "PASSWORD=" + canary;
    if (random() % 2 == 0) text.insert(0, junk() + eol);

    const CommandRun r = run_on_bytes(text);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.find(canary), std::string::npos) << r.out;

    const SettingsText settings = SettingsText::from_host(text.c_str());
    const std::string database = settings.value("SERVER NAME");
    const std::string user = settings.value("USER NAME");
    const std::string password = settings.value("PASSWORD");
    try {
      const OdbcConnectString connect = odbc_connect_string(database, user, password, "Oracle");
      EXPECT_EQ(literal_attributes(connect.text), literal_attributes(database) + 2) << connect.text;
      EXPECT_TRUE(connect.text.ends_with(";UID=" + odbc_attribute_value(user) +
                                         ";PWD=" + odbc_attribute_value(password)))
          << connect.text;
    } catch (const DatabaseError& e) {
      EXPECT_NE(std::string(e.what()).find("não pode conter"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace calha
