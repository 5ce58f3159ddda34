// What the subcommands read from their words and files: a file's bytes, a host's settings text,
// a date typed as YYYY-MM-DD, a whole number without a sign. Each answers nothing, or throws
// ReadError, for input it cannot read, so that every command words its own complaint.
#pragma once

#include <charconv>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/date_time.h"

namespace calha {

// A command used wrongly (an unknown option, a missing or malformed value): status 2 with the
// command's usage.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file that could not be read: the message names it and gives the system's reason.
class ReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file's bytes. Throws ReadError ("cannot read FILE: Is a directory").
std::string read_file(const std::string& path);

// A settings text is a few lines of connection settings: more than this is no settings text.
inline constexpr std::size_t kLongestSettingsText = 16 * 1024;

// A host's settings text kept in a file: the bytes before the first NUL, where the host's text
// ends, and no more than kLongestSettingsText of them, so /dev/zero or a huge file is read no
// further than that. Throws ReadError when the file cannot be read or holds a longer text.
std::string read_settings_file(const std::string& path);

// Exactly YYYY-MM-DD, a day that exists.
std::optional<DateTime> parse_iso_date(std::string_view text);

// Decimal digits only, within the type's range.
template <typename Number>
std::optional<Number> parse_number(std::string_view text) {
  Number value{};
  if (text.empty() || text[0] == '-' || text[0] == '+') return std::nullopt;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace calha
