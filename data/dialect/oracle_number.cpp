// Decimal digit strings do the work: a double becomes its 15 significant digits and a power of
// ten, so rounding and formatting behave as on Oracle's decimal NUMBER (2.675 rounds to 2.68)
// instead of on the binary value underneath.
#include "data/dialect/oracle_number.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace calha::dialect::oracle {
namespace {

// value = 0.<digits> * 10^exponent; digits without leading or trailing zeros; zero: digits "".
struct Decimal {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

void normalize(Decimal& d) {
  const auto first = d.digits.find_first_not_of('0');
  if (first == std::string::npos) {
    d = Decimal{};
    return;
  }
  d.digits.erase(0, first);
  d.exponent -= static_cast<int>(first);
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
}

Decimal to_decimal(double v) {
  Decimal d;
  if (v == 0.0 || !std::isfinite(v)) return d;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.14e", v);  // -d.dddddddddddddde+XX
  const char* p = buf;
  if (*p == '-') {
    d.negative = true;
    ++p;
  }
  for (; *p != 'e'; ++p)
    if (*p != '.') d.digits += *p;
  d.exponent = std::atoi(p + 1) + 1;
  normalize(d);
  return d;
}

double to_double(const Decimal& d) {
  if (d.digits.empty()) return 0.0;
  const std::string text =
      (d.negative ? "-0." : "0.") + d.digits + "e" + std::to_string(d.exponent);
  return std::strtod(text.c_str(), nullptr);
}

// A double's 15 digits lie within 340 places of the point (10^-324 .. 10^308), so beyond 400
// places either way every digit is kept or none is: clamping there changes no result and keeps
// the sum below from overflowing for places such as ROUND(x, 1e19).
constexpr long long kMostPlaces = 400;

// Keeps `places` digits after the point, rounding half away from zero or cutting.
Decimal at_places(Decimal d, long long places, bool round) {
  const long long keep = d.exponent + std::clamp(places, -kMostPlaces, kMostPlaces);
  if (keep >= static_cast<long long>(d.digits.size())) return d;
  if (keep < 0) return Decimal{};
  const bool up = round && d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    std::size_t i = d.digits.size();
    while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
    if (i == 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.exponent;
    } else {
      ++d.digits[i - 1];
    }
  }
  normalize(d);
  return d;
}

// Digits before the point ("" for zero) and exactly `places` digits after it.
void split(const Decimal& d, int places, std::string& whole, std::string& fraction) {
  whole.clear();
  fraction.clear();
  const int len = static_cast<int>(d.digits.size());
  for (int i = 0; i < d.exponent; ++i)
    whole += i < len ? d.digits[static_cast<std::size_t>(i)] : '0';
  for (int i = 0; i < places; ++i) {
    const int at = d.exponent + i;
    fraction += (at >= 0 && at < len) ? d.digits[static_cast<std::size_t>(at)] : '0';
  }
}

bool starts_with_fm(std::string_view f) {
  return f.size() >= 2 && (f[0] == 'F' || f[0] == 'f') && (f[1] == 'M' || f[1] == 'm');
}

[[noreturn]] void bad_format() {
  throw std::runtime_error("ORA-01481: invalid number format model");
}

}  // namespace

std::string number_text(long long v) { return std::to_string(v); }

std::string number_text(double v) {
  if (std::isnan(v)) return "Nan";
  if (std::isinf(v)) return v < 0 ? "-Inf" : "Inf";
  const Decimal d = to_decimal(v);
  if (d.digits.empty()) return "0";
  std::string out = d.negative ? "-" : "";
  const int len = static_cast<int>(d.digits.size());
  if (d.exponent > 40 || d.exponent < -40) {  // scientific, as Oracle does for very wide values
    out += d.digits[0];
    if (len > 1) out += "." + d.digits.substr(1);
    const int e = d.exponent - 1;
    out += e < 0 ? "E-" : "E+";
    const std::string digits = std::to_string(std::abs(e));
    return out + (digits.size() < 2 ? "0" : "") + digits;
  }
  if (d.exponent <= 0)
    return out + "." + std::string(static_cast<std::size_t>(-d.exponent), '0') + d.digits;
  if (d.exponent >= len)
    return out + d.digits + std::string(static_cast<std::size_t>(d.exponent - len), '0');
  return out + d.digits.substr(0, static_cast<std::size_t>(d.exponent)) + "." +
         d.digits.substr(static_cast<std::size_t>(d.exponent));
}

bool is_number_format(std::string_view format) {
  if (starts_with_fm(format)) format.remove_prefix(2);
  bool digit = false;
  for (char c : format) {
    if (c == '9' || c == '0')
      digit = true;
    else if (c != '.' && c != ',' && c != 'D' && c != 'd' && c != 'G' && c != 'g')
      return false;
  }
  return digit;
}

std::string format_number(double v, std::string_view format) {
  const bool fill_mode = starts_with_fm(format);
  if (fill_mode) format.remove_prefix(2);
  const std::size_t point_at = format.find_first_of(".Dd");
  const std::string_view whole_model = format.substr(0, point_at);
  const std::string_view fraction_model =
      point_at == std::string_view::npos ? std::string_view() : format.substr(point_at + 1);
  auto is_digit_position = [](char c) { return c == '9' || c == '0'; };
  int whole_digits = 0;
  for (char c : whole_model) {
    if (is_digit_position(c))
      ++whole_digits;
    else if (c != ',' && c != 'G' && c != 'g')
      bad_format();
  }
  for (char c : fraction_model)
    if (!is_digit_position(c)) bad_format();
  const auto fraction_digits = static_cast<int>(fraction_model.size());
  if (whole_digits + fraction_digits == 0) bad_format();
  // Digit positions from the first '0' of the whole part up to the point always print.
  const std::size_t zero = whole_model.find('0');
  const auto forced =
      zero == std::string_view::npos
          ? 0
          : static_cast<int>(std::count_if(whole_model.begin() + static_cast<std::ptrdiff_t>(zero),
                                           whole_model.end(), is_digit_position));

  const Decimal d = at_places(to_decimal(v), fraction_digits, true);
  std::string whole, fraction;
  split(d, fraction_digits, whole, fraction);
  if (static_cast<int>(whole.size()) > whole_digits) return std::string(format.size() + 1, '#');
  int shown = std::max(static_cast<int>(whole.size()), forced);
  if (shown == 0 && fraction_digits == 0) shown = 1;  // zero prints as "0"
  whole.insert(0, static_cast<std::size_t>(shown) - whole.size(), '0');

  // The whole part right to left; a group separator prints only with digits on its left.
  std::string out(whole_model.size(), ' ');
  int from_right = 0;
  for (std::size_t i = whole_model.size(); i-- > 0;) {
    if (is_digit_position(whole_model[i])) {
      if (from_right < shown)
        out[i] = whole[whole.size() - 1 - static_cast<std::size_t>(from_right)];
      ++from_right;
    } else if (from_right < shown) {
      out[i] = ',';
    }
  }
  if (point_at != std::string_view::npos) {
    std::size_t keep = fraction.size();
    if (fill_mode)  // FM drops the trailing zeros of '9' positions
      while (keep > 0 && fraction[keep - 1] == '0' && fraction_model[keep - 1] == '9') --keep;
    out += '.';
    out += fraction.substr(0, keep);
  }
  // One position in front holds the sign, right before the first printed character.
  out.insert(out.begin(), ' ');
  if (d.negative && !d.digits.empty()) out[out.find_first_not_of(' ') - 1] = '-';
  if (!fill_mode) return out;
  const auto b = out.find_first_not_of(' ');
  return out.substr(b, out.find_last_not_of(' ') - b + 1);
}

std::optional<double> parse_number(std::string_view text) {
  const auto b = text.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return std::nullopt;
  text = text.substr(b, text.find_last_not_of(" \t\r\n") - b + 1);
  std::size_t i = 0;
  if (text[i] == '+' || text[i] == '-') ++i;
  std::size_t digits = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t start = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    if (i == start) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  return std::strtod(std::string(text).c_str(), nullptr);
}

double round_to(double v, long long places) {
  if (!std::isfinite(v)) return v;
  return to_double(at_places(to_decimal(v), places, true));
}

double trunc_to(double v, long long places) {
  if (!std::isfinite(v)) return v;
  return to_double(at_places(to_decimal(v), places, false));
}

}  // namespace calha::dialect::oracle
