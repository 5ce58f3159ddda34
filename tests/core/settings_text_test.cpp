// The host's settings text turned into connection parameters: key case, blanks, line ends, a byte
// order mark and missing keys, as a table of settings texts and the parameters they give.
#include "core/settings_text.h"

#include <gtest/gtest.h>

namespace calha {
namespace {

// Every table row goes through both steps here: the host's text is read with from_host, which
// accepts a null pointer (see the last row), and the result is mapped onto connection parameters.
ConnectionParameters params(const char* text) {
  return connection_parameters(SettingsText::from_host(text));
}

// In every row the parameters hold Database, User_Name and Password, empty when their key is
// missing. SERVER NAME becomes Database and USER NAME becomes User_Name. DEFAULT COMPANY keeps its
// own name and appears only when its trimmed value is not empty.
TEST(SettingsText, HostSettingsBecomeConnectionParameters) {
  struct Case {
    const char* name;
    const char* text;
    ConnectionParameters expected;
  };
  // Keys match without regard to case, but a blank before the equals sign is part of the key, so
  // "SERVER NAME =" leaves Database empty. The value runs from the first equals sign to the line
  // end. CR, LF and CR LF all end a line, and lines with no equals sign are skipped. A leading
  // byte order mark is dropped, and the accented path after it reads back unchanged.
  const Case cases[] = {
      {"upper case keys, CR LF",
       "SERVER NAME=plant\r\nUSER NAME=calha\r\nPASSWORD=s3cret\r\nDEFAULT COMPANY=5\r\n",
       {{"Database", "plant"},
        {"User_Name", "calha"},
        {"Password", "s3cret"},
        {"DEFAULT COMPANY", "5"}}},
      {"lower case keys",
       "server name=plant\nuser name=calha\npassword=x\ndefault company=7",
       {{"Database", "plant"},
        {"User_Name", "calha"},
        {"Password", "x"},
        {"DEFAULT COMPANY", "7"}}},
      {"blank before the equals sign is another key",
       "SERVER NAME =plant\nUSER NAME=calha",
       {{"Database", ""}, {"User_Name", "calha"}, {"Password", ""}}},
      {"value keeps equals signs and blanks",
       "PASSWORD= a=b = c \nSERVER NAME=//host:1521/X",
       {{"Database", "//host:1521/X"}, {"User_Name", ""}, {"Password", " a=b = c "}}},
      {"first occurrence wins",
       "USER NAME=first\nUSER NAME=second\nuser name=third",
       {{"Database", ""}, {"User_Name", "first"}, {"Password", ""}}},
      {"CR only",
       "SERVER NAME=a\rUSER NAME=b\rPASSWORD=c\rDEFAULT COMPANY=1",
       {{"Database", "a"}, {"User_Name", "b"}, {"Password", "c"}, {"DEFAULT COMPANY", "1"}}},
      {"mixed line breaks and noise",
       "junk\n\r\nSERVER NAME=a\r\rOTHER=1\nUSER NAME=b",
       {{"Database", "a"}, {"User_Name", "b"}, {"Password", ""}}},
      {"empty company is absent",
       "DEFAULT COMPANY=\nSERVER NAME=a",
       {{"Database", "a"}, {"User_Name", ""}, {"Password", ""}}},
      {"a byte order mark before the first key",
       "\xEF\xBB\xBFSERVER NAME=/dados/planta.db\nUSER NAME=calha",
       {{"Database", "/dados/planta.db"}, {"User_Name", "calha"}, {"Password", ""}}},
      {"a byte order mark makes the text UTF-8",
       "\xEF\xBB\xBFSERVER NAME=/dados/produção.db",
       {{"Database", "/dados/produção.db"}, {"User_Name", ""}, {"Password", ""}}},
      {"blanks around the server, user and company go; the password keeps them",
       "SERVER NAME= /dados/planta.db \t\nUSER NAME=\tcalha \nPASSWORD= s3 cret \n"
       "DEFAULT COMPANY= 5 ",
       {{"Database", "/dados/planta.db"},
        {"User_Name", "calha"},
        {"Password", " s3 cret "},
        {"DEFAULT COMPANY", "5"}}},
      {"a company of blanks is absent",
       "DEFAULT COMPANY=  \nSERVER NAME=a",
       {{"Database", "a"}, {"User_Name", ""}, {"Password", ""}}},
      {"empty text", "", {{"Database", ""}, {"User_Name", ""}, {"Password", ""}}},
      {"null pointer", nullptr, {{"Database", ""}, {"User_Name", ""}, {"Password", ""}}},
  };
  // EXPECT_EQ compares the whole set of parameters. A row therefore fails on an extra key, such as
  // an empty DEFAULT COMPANY, as well as on a wrong value.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(params(c.text), c.expected);
  }
}

// Here the text is parsed by the constructor rather than from_host. The line "B" has no equals
// sign, so it reads empty, just as the absent key C does. Looking up "a" finds A, since lookup
// ignores case.
TEST(SettingsText, MissingKeyReadsEmpty) {
  const SettingsText s("A=1\nB");
  EXPECT_EQ(s.value("A"), "1");
  EXPECT_EQ(s.value("B"), "");
  EXPECT_EQ(s.value("C"), "");
  EXPECT_EQ(s.value("a"), "1");
}

}  // namespace
}  // namespace calha
