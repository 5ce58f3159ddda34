// `calha sql --database FILE|CONNECTION-STRING --user NAME [--param NAME=VALUE]... STATEMENT`:
// the administrator's window on the plant database, an embedded file or any database the ODBC
// driver reaches. Runs one Oracle-dialect statement as that user (password from the environment),
// with its :NAME parameters bound, and prints a query's rows as CSV, or how many rows a statement
// changed; the driver session tells which of the two the statement is.
#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "apps/calha/commands.h"
#include "apps/calha/csv_output.h"
#include "apps/calha/embedded_plant_database.h"
#include "core/value.h"
#include "data/connection.h"
#include "data/database_error.h"
#include "data/query.h"

namespace calha {
namespace {

constexpr const char* kUsage =
    "usage: calha sql --database FILE|CONNECTION-STRING --user NAME [--param NAME=VALUE]... "
    "STATEMENT\n";

// A parameter value as typed: a whole number, a number with a full stop, a date (YYYY-MM-DD),
// "null", or else text.
Value typed_value(const std::string& text) {
  if (text == "null") return Value::null();
  int y = 0, m = 0, d = 0;
  char tail = 0;
  if (text.size() == 10 && std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) == 3) {
    try {
      return Value::date_time(DateTime::from_date(y, m, d));
    } catch (const std::invalid_argument&) {
    }
  }
  char* end = nullptr;
  if (!text.empty()) {
    const long long whole = std::strtoll(text.c_str(), &end, 10);
    if (*end == 0) return Value::int64(whole);
    const double real = std::strtod(text.c_str(), &end);
    if (*end == 0) return Value::float64(real);
  }
  return Value::wide_text(text);
}

}  // namespace

int sql_command(const Args& args, std::ostream& out, std::ostream& err) {
  std::string database, user, statement;
  std::vector<std::pair<std::string, Value>> params;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if ((args[i] == "--database" || args[i] == "--user") && i + 1 < args.size()) {
      (args[i] == "--database" ? database : user) = args[i + 1];
      ++i;
    } else if (args[i] == "--param" && i + 1 < args.size() &&
               args[i + 1].find('=') != std::string::npos) {
      const std::string& assignment = args[++i];
      const std::size_t eq = assignment.find('=');
      params.emplace_back(assignment.substr(0, eq), typed_value(assignment.substr(eq + 1)));
    } else if (statement.empty() && !args[i].empty() && args[i][0] != '-') {
      statement = args[i];
    } else {
      err << kUsage;
      return 2;
    }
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
