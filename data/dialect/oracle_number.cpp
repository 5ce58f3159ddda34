// Decimal digit strings do the work: a double becomes its 15 significant digits and a power of
// ten, so rounding and formatting behave as on Oracle's decimal NUMBER (2.675 rounds to 2.68)
// instead of on the binary value underneath.
#include "data/dialect/oracle_number.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "core/decimal_digits.h"

namespace calha::dialect::oracle {
namespace {

using Decimal = DecimalDigits;

void normalize(Decimal& d) {
  const auto first = d.digits.find_first_not_of('0');
  if (first == std::string::npos) {
    d = Decimal{};
    return;
  }
  d.digits.erase(0, first);
  d.point -= static_cast<int>(first);
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
}

// The power of ten of a decimal text's first significant digit, as in 0.DIGITS x 10^order
// (3 for 123.4, -1 for .05); nullopt for zero. The exponent saturates, so any text has one.
std::optional<long long> order_of(std::string_view text) {
  const std::size_t e = text.find_first_of("eE");
  const std::string_view mantissa = text.substr(0, e);
  long long exponent = 0;
  if (e != std::string_view::npos) {
    std::size_t i = e + 1;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    for (; i < text.size() && exponent < 1000000; ++i) exponent = exponent * 10 + (text[i] - '0');
    if (negative) exponent = -exponent;
  }
  std::size_t point = mantissa.find('.');
  if (point == std::string_view::npos) point = mantissa.size();
  const std::size_t first = mantissa.find_first_not_of("0.");
  if (first == std::string_view::npos) return std::nullopt;
  const auto at = static_cast<long long>(first), dot = static_cast<long long>(point);
  return (at < dot ? dot - at : dot - at + 1) + exponent;
}

// Unsigned decimal text (digits, a point, an exponent) as a double; beyond a double's range an
// infinity, below it 0.
double from_text(std::string_view text) {
  double v = 0.0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec == std::errc::result_out_of_range) {
    const auto order = order_of(text);
    return order && *order > 0 ? HUGE_VAL : 0.0;
  }
  return v;
}

double to_double(const Decimal& d) {
  if (d.digits.empty()) return 0.0;
  const double v = from_text("0." + d.digits + "e" + std::to_string(d.point));
  return d.negative ? -v : v;
}

// NUMBER's magnitudes are below 10^126: 0.DIGITS x 10^126 at most.
constexpr long long kNumberOrder = 126;

// A double's 15 digits lie within 340 places of the point (10^-324 .. 10^308), so beyond 400
// places either way every digit is kept or none is: clamping there changes no result and keeps
// the sum below from overflowing for places such as ROUND(x, 1e19).
constexpr long long kMostPlaces = 400;

// Keeps `places` digits after the point, rounding half away from zero or cutting.
Decimal at_places(Decimal d, long long places, bool round) {
  const long long keep = d.point + std::clamp(places, -kMostPlaces, kMostPlaces);
  if (keep >= static_cast<long long>(d.digits.size())) return d;
  if (keep < 0) return Decimal{};
  const bool up = round && d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    std::size_t i = d.digits.size();
    while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
    if (i == 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.point;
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
  for (int i = 0; i < d.point; ++i) whole += i < len ? d.digits[static_cast<std::size_t>(i)] : '0';
  for (int i = 0; i < places; ++i) {
    const int at = d.point + i;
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

bool fits_number(double v) { return std::fabs(v) < 1e126; }  // false for NaN too

double number_value(double v) {
  if (!fits_number(v)) throw std::runtime_error(kNumericOverflow);
  return v;
}

bool literal_overflows(std::string_view literal) {
  const auto order = order_of(literal);
  return order && *order > kNumberOrder;
}

std::string number_text(long long v) { return std::to_string(v); }

// Oracle writes no zero before the point: .5 and -.5.
std::string number_text(double v) {
  std::string text = decimal_text(v);
  const std::size_t zero = text[0] == '-' ? 1 : 0;
  if (text.compare(zero, 2, "0.") == 0) text.erase(zero, 1);
  return text;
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

  const Decimal d = at_places(decimal_digits(v), fraction_digits, true);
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
  const bool negative = text[0] == '-';
  if (text[0] == '+' || text[0] == '-') text.remove_prefix(1);
  std::size_t i = 0, digits = 0;
  const auto is_digit = [&](std::size_t at) {
    return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]));
  };
  while (is_digit(i)) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (is_digit(i)) ++i, ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t start = i;
    while (is_digit(i)) ++i;
    if (i == start) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  const double v = from_text(text);
  return negative ? -v : v;
}

double round_to(double v, long long places) {
  if (!std::isfinite(v)) return v;
  return to_double(at_places(decimal_digits(v), places, true));
}

double trunc_to(double v, long long places) {
  if (!std::isfinite(v)) return v;
  return to_double(at_places(decimal_digits(v), places, false));
}

}  // namespace calha::dialect::oracle
