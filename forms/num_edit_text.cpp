// The digits are gathered in C notation and converted with from_chars, so the C library's own
// locale never changes how a number reads; the regional decimal separator is the only one used.
#include "forms/num_edit_text.h"

#include <charconv>
#include <limits>

namespace calha {

double TextToValue(std::string_view text, std::string_view name, const FormatSettings& settings) {
  if (text == name) return 0;
  std::string number = "0";
  bool point = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      number += c;
    } else if (c == settings.decimal_separator && !point) {
      number += '.';
      point = true;
    }
  }
  if (number == "0") return 0;
  double value = 0;
  if (std::from_chars(number.data(), number.data() + number.size(), value).ec ==
      std::errc::result_out_of_range) {
    // Too large, or too small to be told from 0: which one is in the digits before the point.
    const bool large = number.find_first_not_of('0') < number.find('.');
    value = large ? std::numeric_limits<double>::max() : 0;
  }
  return text.front() == '-' ? -value : value;
}

std::string editing_format(double value, int decimals, const FormatSettings& settings) {
  return settings.format_fixed(value, decimals, false);
}

std::string display_format(double value, int decimals, const FormatSettings& settings) {
  return settings.format_fixed(value, decimals, true);
}

}  // namespace calha
