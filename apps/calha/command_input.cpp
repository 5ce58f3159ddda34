#include "apps/calha/command_input.h"

#include <cstdio>
#include <stdexcept>

namespace calha {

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

std::optional<DateTime> parse_iso_date(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  int parts[3] = {};
  const std::string_view fields[3] = {text.substr(0, 4), text.substr(5, 2), text.substr(8, 2)};
  for (int i = 0; i < 3; ++i) {
    const auto [end, ec] =
        std::from_chars(fields[i].data(), fields[i].data() + fields[i].size(), parts[i]);
    if (ec != std::errc{} || end != fields[i].data() + fields[i].size() || fields[i][0] == '-' ||
        fields[i][0] == '+')
      return std::nullopt;
  }
  try {
    return DateTime::from_date(parts[0], parts[1], parts[2]);
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
}

}  // namespace calha
