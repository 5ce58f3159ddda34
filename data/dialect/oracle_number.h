// Oracle's numbers as text: the TO_CHAR form without a format (5.0 -> "5", 0.5 -> ".5"), number
// format models ('999', 'FM990.00'), TO_NUMBER, and ROUND / TRUNC to decimal places. Doubles are
// read to 15 significant digits, as a NUMBER column's value would have been written. Text is
// read and written with from_chars / to_chars, so the C locale's decimal point never matters.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace calha::dialect::oracle {

// NUMBER holds magnitudes below 1E126: number_value answers v, or throws std::runtime_error
// (ORA-01426: numeric overflow) for a larger one, an infinity or NaN. literal_overflows tells the
// same of a number as a statement writes it (digits, a point, an exponent), so that 1e400 is
// refused rather than read as infinity.
// fits_number tells whether v is within NUMBER's range, for the drivers' reading of results that
// SQLite computed itself (1e125 * 100).
inline constexpr const char* kNumericOverflow = "ORA-01426: numeric overflow";
bool fits_number(double v);
double number_value(double v);
bool literal_overflows(std::string_view literal);

std::string number_text(long long v);
std::string number_text(double v);

// True when the format is a number format model (9, 0, '.', ',', D, G, optionally FM).
bool is_number_format(std::string_view format);

// TO_CHAR(v, format): fixed width with room for a sign; "#" * (width + 1) when v does not fit.
// Throws std::runtime_error (ORA-01481) for an element outside 9 0 . , D G FM.
std::string format_number(double v, std::string_view format);

// TO_NUMBER of text: blanks around, sign, digits, one point, exponent. nullopt when invalid; an
// infinity when the text is beyond a double (as it is beyond NUMBER), 0 when it is below.
std::optional<double> parse_number(std::string_view text);

double round_to(double v, long long places);  // half away from zero, in decimal
double trunc_to(double v, long long places);

}  // namespace calha::dialect::oracle
