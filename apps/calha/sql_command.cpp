// `calha sql --database FILE|CONNECTION-STRING --user NAME [--param NAME=VALUE]... STATEMENT`:
// the administrator's window on the plant database, an embedded file or any database the ODBC
// driver reaches. Runs one Oracle-dialect statement as that user (password from the environment),
// with the application's role enabled as the library enables it (CALHA_ROLE_PASSWORD) and its
// :NAME parameters bound, and prints a query's rows as CSV, or how many rows a statement changed;
// the driver session tells which of the two the statement is.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <stdexcept>
#include <string_view>

#include "apps/calha/command_input.h"
#include "apps/calha/commands.h"
#include "apps/calha/csv_output.h"
#include "apps/calha/embedded_plant_database.h"
#include "core/text.h"
#include "core/value.h"
#include "data/connection.h"
#include "data/database_error.h"
#include "data/query.h"
#include "session/global_library.h"

namespace calha {
namespace {

constexpr const char* kUsage =
    "usage: calha sql --database FILE|CONNECTION-STRING --user NAME [--param NAME=VALUE]... "
    "STATEMENT\n";

// A number as the README has it: an optional minus, digits with at most one full stop, an
// optional exponent. "+5", "nan", "inf", "0x10" and "1,5" are none: they stay texts.
bool is_number_text(std::string_view text) {
  std::size_t i = text.starts_with("-") ? 1 : 0, digits = 0;
  const auto digit = [&] { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
  while (digit()) ++i, ++digits;
  if (i < text.size() && text[i] == '.')
    for (++i; digit(); ++i) ++digits;
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (!digit()) return false;
    while (digit()) ++i;
  }
  return i == text.size();
}

// A parameter value as typed: "null", a date YYYY-MM-DD, a whole number, a number with a full
// stop or an exponent, or else text. A number is never rounded on the way: a whole number beyond
// 64 bits, or one beyond a double's range, is refused rather than bound as another value.
Value typed_value(const std::string& name, const std::string& text) {
  if (text == "null") return Value::null();
  if (const auto date = parse_iso_date(text)) return Value::date_time(*date);
  if (!is_number_text(text)) return Value::wide_text(text);
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (text.find_first_of(".eE") == std::string::npos) {
    std::int64_t whole = 0;
    if (std::from_chars(first, last, whole).ec == std::errc{}) return Value::int64(whole);
    throw UsageError("--param " + name + "=" + text +
                     ": a whole number beyond 64 bits cannot be bound exactly");
  }
  double real = 0;
  if (std::from_chars(first, last, real).ec != std::errc{})
    throw UsageError("--param " + name + "=" + text + ": a number beyond a double's range");
  return Value::float64(real);
}

}  // namespace

int sql_command(const Args& args, std::ostream& out, std::ostream& err) {
  std::string database, user, statement;
  std::vector<std::pair<std::string, Value>> params;
  try {
    bool options = true;  // until "--": a statement may begin with a comment ("-- ...")
    for (std::size_t i = 0; i < args.size(); ++i) {
      const std::string& word = args[i];
      if (options && word == "--") {
        options = false;
      } else if (options && (word == "--database" || word == "--user") && i + 1 < args.size()) {
        (word == "--database" ? database : user) = args[++i];
      } else if (options && word == "--param" && i + 1 < args.size() &&
                 args[i + 1].find('=') != std::string::npos) {
        const std::string& assignment = args[++i];
        const std::size_t eq = assignment.find('=');
        const std::string name = assignment.substr(0, eq);
        params.emplace_back(name, typed_value(name, assignment.substr(eq + 1)));
      } else if (statement.empty() && !word.empty() && (!options || word[0] != '-')) {
        statement = word;
      } else {
        throw UsageError("unexpected '" + excerpt(word) + "'");
      }
    }
  } catch (const UsageError& e) {
    err << "calha sql: " << e.what() << "\n" << kUsage;
    return 2;
  }
  if (database.empty() || user.empty() || statement.empty()) {
    err << kUsage;
    return 2;
  }
  const char* password = std::getenv("CALHA_USER_PASSWORD");
  if (!password) {
    err << "calha sql: set CALHA_USER_PASSWORD to the password of user " << user << "\n";
    return 1;
  }
  try {
    // A file is the embedded plant database; a text with "=" is an ODBC connection string.
    use_embedded_plant_database();
    Connection connection;
    connection.set_param("Database",
                         database.find('=') == std::string::npos ? "sqlite:" + database : database);
    connection.set_param("User_Name", user);
    connection.set_param("Password", password);
    connection.set_after_connect(set_database_role);  // the session the library's would be
    Query query(connection, {statement});
    for (const auto& [name, value] : params) query.param(name) = value;
    if (query.returns_rows()) {
      print_csv(query.open(), out);
    } else {
      const auto changed = query.exec();
      out << changed << " rows affected\n";
    }
    return 0;
  } catch (const std::exception& e) {
    err << "calha sql: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace calha
