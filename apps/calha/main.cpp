// The calha command: the administrator's and the tests' way into the library's work without the
// host application. One subcommand per job; see `calha --help`.
#include <iostream>
#include <string_view>

#include "apps/calha/commands.h"

namespace {

// The help text goes to standard output when it is asked for, and to standard error when calha
// gets no words at all.
constexpr const char* kHelp =
    "calha - bleeding-trough traceability report tools\n"
    "\n"
    "usage: calha COMMAND [ARGS...]\n"
    "\n"
    "commands:\n"
    "  settings FILE   show the connection parameters a host settings text sets\n"
    "                  (the password is shown only as (set) or (empty))\n"
    "  plantdb create FILE [--date YYYY-MM-DD] [--animals N] [--seed N] [--user NAME]\n"
    "                  [--iterations N] [--empty] [--force]\n"
    "                  create an embedded plant database with a generated slaughter day\n"
    "                  (passwords from CALHA_ROLE_PASSWORD and CALHA_USER_PASSWORD)\n"
    "  sql --database FILE|CONNECTION-STRING --user NAME [--param NAME=VALUE]... STATEMENT\n"
    "                  run one Oracle-dialect statement on an embedded plant database, or\n"
    "                  through ODBC (a text with '=' is an ODBC connection string)\n"
    "                  (passwords from CALHA_USER_PASSWORD and, for the role the library\n"
    "                  enables, CALHA_ROLE_PASSWORD); a query prints CSV. VALUE is\n"
    "                  a number, a date YYYY-MM-DD, null, or text\n"
    "  report --settings FILE --line ID --date YYYY-MM-DD [--lot N]\n"
    "         [--situation todas|conforme|nao-conforme] [--origin CODE]...\n"
    "         --out FILE.pdf|FILE.png|FILE.csv\n"
    "                  the bleeding-trough report as the host runs it: the settings text\n"
    "                  (SERVER NAME=, USER NAME=, PASSWORD=, DEFAULT COMPANY=; role password\n"
    "                  from CALHA_ROLE_PASSWORD) opens the session, the report screen is set\n"
    "                  up as a person sets it (lot 0: every lot; situation todas by default;\n"
    "                  each --origin one line of the origin box) and Imprime runs. The kind\n"
    "                  follows the extension: the printed report as a PDF, or as one PNG per\n"
    "                  page (FILE-1.png, FILE-2.png, ... at 150 dpi), or its rows as CSV as\n"
    "                  calha sql prints them. A line, lot or origin the screen would not\n"
    "                  offer, or a date that is none, is refused\n"
    "  --help          show this text\n";

}  // namespace

int main(int argc, char** argv) {
  // The words start after argv[0], so words[0] is the subcommand's name and the program's own path
  // never reaches a subcommand.
  const calha::Args words(argv + 1, argv + argc);
  // Help is recognised only as the first word; a later "--help" is passed on to the subcommand as
  // one of its arguments.
  if (words.empty() || words[0] == "--help" || words[0] == "-h" || words[0] == "help") {
    (words.empty() ? std::cerr : std::cout) << kHelp;
    // A bare `calha` is a usage mistake and gets status 2, the status commands.h gives a command
    // used wrongly; help that was asked for gets 0.
    return words.empty() ? 2 : 0;
  }
  // This view points into words[0], which lives until main returns, so the view stays valid for
  // every comparison below.
  const std::string_view command = words[0];
  // Each subcommand gets only the words after its name: `calha sql --user X S` hands sql_command
  // {"--user", "X", "S"}.
  const calha::Args rest(words.begin() + 1, words.end());
  if (command == "settings") return calha::settings_command(rest, std::cout, std::cerr);
  if (command == "sql") return calha::sql_command(rest, std::cout, std::cerr);
  if (command == "plantdb") return calha::plantdb_command(rest, std::cout, std::cerr);
  if (command == "report") return calha::report_command(rest, std::cout, std::cerr);
  // An unknown name is a usage mistake too, so it gets status 2 and points to the help rather than
  // printing all of it.
  std::cerr << "calha: unknown command '" << command << "' (see calha --help)\n";
  return 2;
}
