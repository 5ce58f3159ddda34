// Number text is built from the value's decimal digits (to_chars, which no C locale setting can
// change) and rounded on those digits; the regional separators are put in afterwards. Typed
// numbers are read with from_chars, for the same reason: a host that sets a C locale with a
// comma must not make "12,5" read as 12. What the system says is each platform's own:
// format_settings_windows.cpp and format_settings_posix.cpp.
#include "core/format_settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/decimal_digits.h"

namespace calha {
namespace {

// Adds one unit in the last place of a digit string, carrying leftwards ("999" becomes "1000").
void round_up(std::string& digits) {
  for (auto i = digits.rbegin(); i != digits.rend(); ++i) {
    if (*i != '9') {
      ++*i;
      return;
    }
    *i = '0';
  }
  digits.insert(digits.begin(), '1');
}

}  // namespace

FormatSettings& FormatSettings::process() {
  static FormatSettings settings = system();
  return settings;
}

std::string FormatSettings::format_fixed(double value, int decimals, bool thousands) const {
  if (decimals < 0) decimals = 0;
  if (!std::isfinite(value)) return std::isnan(value) ? "NAN" : (value < 0 ? "-INF" : "INF");
  const DecimalDigits d = decimal_digits(value);
  // The digits of |value| x 10^decimals up to the units, then rounded half away from zero on the
  // first digit dropped.
  const int kept = d.point + decimals;
  const auto significant = static_cast<int>(d.digits.size());
  std::string scaled;
  if (kept >= significant) {
    scaled = d.digits + std::string(static_cast<std::size_t>(kept - significant), '0');
  } else if (kept >= 0) {
    scaled = d.digits.substr(0, static_cast<std::size_t>(kept));
    if (d.digits[static_cast<std::size_t>(kept)] >= '5') round_up(scaled);
  }
  const auto places = static_cast<std::size_t>(decimals);
  if (scaled.size() < places + 1) scaled.insert(0, places + 1 - scaled.size(), '0');
  const std::size_t units = scaled.size() - places;  // digits before the separator
  const std::size_t first = std::min(scaled.find_first_not_of('0'), units - 1);
  const std::string whole = scaled.substr(first, units - first);
  const std::string fraction = scaled.substr(units);
  std::string out;
  if (value < 0 && scaled.find_first_not_of('0') != std::string::npos) out += '-';  // no "-0,00"
  if (thousands) {
    const std::size_t lead = whole.size() % 3 == 0 ? 3 : whole.size() % 3;
    out += whole.substr(0, lead);
    for (std::size_t i = lead; i < whole.size(); i += 3) {
      out += thousand_separator;
      out += whole.substr(i, 3);
    }
  } else {
    out += whole;
  }
  if (!fraction.empty()) {
    out += decimal_separator;
    out += fraction;
  }
  return out;
}

std::optional<double> FormatSettings::parse_number(std::string_view text) const {
  std::size_t b = 0, e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
  text = text.substr(b, e - b);
  if (text.empty()) return std::nullopt;
  std::string c;  // the number in C notation
  std::size_t i = 0;
  if (text[i] == '+' || text[i] == '-') c += text[i++];
  bool digits = false, point = false;
  for (; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch >= '0' && ch <= '9') {
      c += ch;
      digits = true;
    } else if (ch == decimal_separator && !point) {
      c += '.';
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    c += 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) c += text[i++];
    bool exp_digits = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      c += text[i];
      exp_digits = true;
    }
    if (!exp_digits) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  const bool negative = c[0] == '-';
  const std::size_t digits_at = c[0] == '-' || c[0] == '+' ? 1 : 0;
  double v = 0.0;
  const auto [end, ec] = std::from_chars(c.data() + digits_at, c.data() + c.size(), v);
  if (ec != std::errc{} || end != c.data() + c.size()) return std::nullopt;  // beyond a double too
  return negative ? -v : v;
}

}  // namespace calha
