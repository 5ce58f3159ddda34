// to_chars in scientific form with 14 digits after the point gives the 15 significant digits
// correctly rounded; the rest is moving the point.
#include "core/decimal_digits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace calha {

DecimalDigits decimal_digits(double value) {
  DecimalDigits d;
  if (value == 0.0 || !std::isfinite(value)) return d;
  char buf[32];  // -d.dddddddddddddde-XXX
  const char* end =
      std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14).ptr;
  const char* p = buf;
  if (*p == '-') {
    d.negative = true;
    ++p;
  }
  const char* e = std::find(p, end, 'e');
  for (; p != e; ++p)
    if (*p != '.') d.digits += *p;
  int exponent = 0;
  std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
  d.point = exponent + 1;
  d.digits.erase(d.digits.find_last_not_of('0') + 1);  // the first digit is never 0
  return d;
}

std::string decimal_text(double value) {
  if (std::isnan(value)) return "Nan";
  if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
  const DecimalDigits d = decimal_digits(value);
  if (d.is_zero()) return "0";
  std::string out = d.negative ? "-" : "";
  const int len = static_cast<int>(d.digits.size());
  if (d.point > 40 || d.point < -40) {
    out += d.digits[0];
    if (len > 1) out += "." + d.digits.substr(1);
    const int e = d.point - 1;
    const std::string e_digits = std::to_string(std::abs(e));
    return out + (e < 0 ? "E-" : "E+") + (e_digits.size() < 2 ? "0" : "") + e_digits;
  }
  if (d.point <= 0)
    return out + "0." + std::string(static_cast<std::size_t>(-d.point), '0') + d.digits;
  if (d.point >= len)
    return out + d.digits + std::string(static_cast<std::size_t>(d.point - len), '0');
  const auto whole = static_cast<std::size_t>(d.point);
  return out + d.digits.substr(0, whole) + "." + d.digits.substr(whole);
}

}  // namespace calha
