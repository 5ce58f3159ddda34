// What the subcommands read from their words and files: a file's bytes, a date typed as
// YYYY-MM-DD, a whole number without a sign. Each answers nothing for input it cannot read, so
// that every command words its own complaint.
#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "core/date_time.h"

namespace calha {

// The file's bytes; false when it cannot be opened or read (a folder, say).
bool read_file(const std::string& path, std::string& bytes);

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
