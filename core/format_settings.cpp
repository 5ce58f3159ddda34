// Number text is built from the digits of a correctly rounded "%.*f", so no C locale setting can
// change the separators; the regional ones are put in afterwards.
#include "core/format_settings.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#endif

namespace calha {
namespace {

FormatSettings system_settings() {
  FormatSettings s;
#ifdef _WIN32
  wchar_t buf[8];
  const auto first_char = [&](LCTYPE type, char fallback) {
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, type, buf, 8) > 0 && buf[0] > 0 && buf[0] < 128)
      return static_cast<char>(buf[0]);
    return fallback;
  };
  s.decimal_separator = first_char(LOCALE_SDECIMAL, s.decimal_separator);
  s.thousand_separator = first_char(LOCALE_STHOUSAND, s.thousand_separator);
  s.date_separator = first_char(LOCALE_SDATE, s.date_separator);
  s.time_separator = first_char(LOCALE_STIME, s.time_separator);
#endif
  return s;
}

}  // namespace

FormatSettings& FormatSettings::process() {
  static FormatSettings settings = system_settings();
  return settings;
}

std::string FormatSettings::format_fixed(double value, int decimals, bool thousands) const {
  if (decimals < 0) decimals = 0;
  if (!std::isfinite(value)) return std::isnan(value) ? "NAN" : (value < 0 ? "-INF" : "INF");
  // Half away from zero on the decimal value, as people expect for money and weights.
  const double scale = std::pow(10.0, decimals);
  double rounded = std::round(value * scale) / scale;
  if (rounded == 0.0) rounded = 0.0;  // no "-0,00"
  char buf[512];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, rounded);
  std::string digits(buf);
  const bool negative = !digits.empty() && digits[0] == '-';
  if (negative) digits.erase(0, 1);
  const std::size_t point = digits.find('.');
  std::string whole = digits.substr(0, point);
  const std::string fraction = point == std::string::npos ? "" : digits.substr(point + 1);
  std::string out;
  if (negative) out += '-';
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
  char* end = nullptr;
  const double v = std::strtod(c.c_str(), &end);
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace calha
