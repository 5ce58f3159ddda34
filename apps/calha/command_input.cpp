// The commands' input readers, all built on one chunked read so that a settings file stops at its
// NUL or its size limit instead of reading a stray large file whole; a date is taken only when
// every field is digits, since from_chars alone would accept a sign or leave trailing characters.
#include "apps/calha/command_input.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace calha {
namespace {

// Reads the file's bytes until `enough` says so after a chunk; the system's reason on failure.
template <typename Enough>
std::string read_until(const std::string& path, Enough enough) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) throw ReadError("cannot read " + path + ": " + std::generic_category().message(errno));
  std::string bytes;
  char buffer[4096];
  std::size_t n;
  while (!enough(bytes) && (n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
    bytes.append(buffer, n);
  const int error = std::ferror(file) ? errno : 0;
  std::fclose(file);
  if (error) throw ReadError("cannot read " + path + ": " + std::generic_category().message(error));
  return bytes;
}

}  // namespace

std::string read_file(const std::string& path) {
  return read_until(path, [](const std::string&) { return false; });
}

std::string read_settings_file(const std::string& path) {
  std::string text = read_until(path, [](const std::string& bytes) {
    return bytes.size() > kLongestSettingsText || bytes.find('\0') != std::string::npos;
  });
  text.resize(std::min(text.size(), text.find('\0')));
  if (text.size() > kLongestSettingsText)
    throw ReadError(path + " holds more than " + std::to_string(kLongestSettingsText) +
                    " bytes: that is no settings text");
  return text;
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
