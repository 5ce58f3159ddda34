// The process's regional number and date separators. Numbers shown to people and numbers typed
// in settings follow them; Brazilian (1.234,56 and dd/mm/yyyy) unless the system says otherwise.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace calha {

struct FormatSettings {
  char decimal_separator = ',';
  char thousand_separator = '.';
  char date_separator = '/';
  char time_separator = ':';
  std::string short_date_format = "dd/mm/yyyy";

  // The process-wide settings: on Windows read once from the user's regional settings, elsewhere
  // Brazilian. The library start-up may change them (its default short date format).
  static FormatSettings& process();
  // What the system says: the user's regional settings on Windows; Brazilian elsewhere.
  static FormatSettings system();

  // Fixed-point text with exactly `decimals` digits after the separator (any number of them), no
  // exponent however large the value: the value's 15 significant digits rounded half away from
  // zero, zeros beyond them (1,005 gives 1,01 with two decimals, as it was typed).
  std::string format_fixed(double value, int decimals, bool thousands) const;

  // A number typed with these separators: optional blanks around, optional sign, digits with at
  // most one decimal separator, optional exponent. Thousand separators are not accepted, nor a
  // number beyond a double's range. Whatever the C locale says.
  std::optional<double> parse_number(std::string_view text) const;
};

}  // namespace calha
