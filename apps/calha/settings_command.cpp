// `calha settings FILE`: shows which connection parameters a host's settings text sets, read from
// the file's bytes as the host would pass them (up to the first NUL, at most a settings text's
// length). No password is printed: neither PASSWORD's nor one inside the server's value.
#include <ostream>
#include <string>

#include "apps/calha/command_input.h"
#include "apps/calha/commands.h"
#include "core/settings_text.h"
#include "data/odbc/odbc_connect_string.h"

namespace calha {

int settings_command(const Args& args, std::ostream& out, std::ostream& err) {
  const bool separated = !args.empty() && args[0] == "--";  // FILE may begin with "-"
  if (args.size() != (separated ? 2u : 1u) || (!separated && args[0].starts_with("-"))) {
    err << "usage: calha settings FILE\n";
    return 2;
  }
  const std::string& path = args.back();
  std::string text;
  try {
    text = read_settings_file(path);
  } catch (const ReadError& e) {
    err << "calha settings: " << e.what() << "\n";
    return 2;
  }
  for (const auto& [name, value] : connection_parameters(SettingsText::from_host(text.c_str()))) {
    if (name == "Password")
      out << name << (value.empty() ? "=(empty)" : "=(set)") << "\n";
    else if (name == "Database")
      out << name << "=" << database_shown(value) << "\n";
    else
      out << name << "=" << value << "\n";
  }
  return 0;
}

}  // namespace calha
