// A double's decimal digits, as far as a double holds them faithfully: 15 significant digits,
// correctly rounded. Number text for people (FormatSettings), for machines (decimal_text) and
// Oracle's own (the dialect's TO_CHAR) is made from them, so 1.1 * 3 shows as 3.3 and never as
// the binary value's 3.3000000000000003. Made with to_chars, so no C locale changes them.
#pragma once

#include <string>

namespace calha {

struct DecimalDigits {
  bool negative = false;
  std::string digits;  // no leading or trailing zeros; empty for zero (of either sign)
  int point = 0;       // the value is 0.DIGITS x 10^point

  bool is_zero() const { return digits.empty(); }
};

// NaN and the infinities have no digits: they give zero.
DecimalDigits decimal_digits(double value);

// The value as Oracle shows a NUMBER, with a full stop: "3.3", "-0.5", "0" (also for -0),
// "100000000000000000000"; in scientific form beyond 40 digits either side of the point
// ("1.5E+45"). NaN and the infinities as Oracle writes them: "Nan", "Inf", "-Inf".
std::string decimal_text(double value);

// The same text appended to `out`, with `point` in place of the full stop.
void append_decimal_text(std::string& out, double value, char point);

}  // namespace calha
