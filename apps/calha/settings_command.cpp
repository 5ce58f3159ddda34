// `calha settings FILE`: shows which connection parameters a host's settings text sets, read from
// the file's bytes exactly as the host would pass them. The password itself is never printed.
#include <cstdio>
#include <ostream>
#include <string>

#include "apps/calha/commands.h"
#include "core/settings_text.h"

namespace calha {
namespace {

// The file's bytes; false when it cannot be opened or read (a folder, say).
bool read_file(const std::string& path, std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
  const bool ok = !std::ferror(file);
  std::fclose(file);
  return ok;
}

}  // namespace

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
