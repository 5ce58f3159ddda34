// `calha settings FILE`: shows which connection parameters a host's settings text sets, read from
// the file's bytes exactly as the host would pass them. The password itself is never printed.
#include <ostream>
#include <string>

#include "apps/calha/command_input.h"
#include "apps/calha/commands.h"
#include "core/settings_text.h"

namespace calha {
int settings_command(const Args& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 1) {
    err << "usage: calha settings FILE\n";
    return 2;
  }
  std::string bytes;
  if (!read_file(args[0], bytes)) {
    err << "calha settings: cannot read " << args[0] << "\n";
    return 2;
  }
  // The host hands over a NUL-terminated string: whatever follows a NUL byte is not seen.
  for (const auto& [name, value] : connection_parameters(SettingsText::from_host(bytes.c_str()))) {
    if (name == "Password")
      out << name << (value.empty() ? "=(empty)" : "=(set)") << "\n";
    else
      out << name << "=" << value << "\n";
  }
  return 0;
}

}  // namespace calha
