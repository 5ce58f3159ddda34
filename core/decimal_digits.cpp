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
  std::string out;
  append_decimal_text(out, value, '.');
  return out;
}

void append_decimal_text(std::string& out, double value, char point) {
  if (std::isnan(value)) {
    out += "Nan";
    return;
  }
  if (std::isinf(value)) {
    out += value < 0 ? "-Inf" : "Inf";
    return;
  }
  // Whole numbers a double holds exactly to their last digit need no rounding: the common case,
  // thousands of times a printed report.
  if (value == std::trunc(value) && std::fabs(value) < 1e15) {
    char whole[24];
    out.append(whole,
               std::to_chars(whole, whole + sizeof whole, static_cast<long long>(value)).ptr);
    return;
  }
  const DecimalDigits d = decimal_digits(value);
  if (d.negative) out += '-';
  const int len = static_cast<int>(d.digits.size());
  if (d.point > 40 || d.point < -40) {
    out += d.digits[0];
    if (len > 1) {
      out += point;
      out.append(d.digits, 1);
    }
    const int e = d.point - 1;
    const std::string e_digits = std::to_string(std::abs(e));
    out += e < 0 ? "E-" : "E+";
    if (e_digits.size() < 2) out += '0';
    out += e_digits;
  } else if (d.point <= 0) {
    out += '0';
    out += point;
    out.append(static_cast<std::size_t>(-d.point), '0');
    out += d.digits;
  } else if (d.point >= len) {
    out += d.digits;
    out.append(static_cast<std::size_t>(d.point - len), '0');
  } else {
    const auto whole = static_cast<std::size_t>(d.point);
    out.append(d.digits, 0, whole);
    out += point;
    out.append(d.digits, whole);
  }
}

}  // namespace calha
