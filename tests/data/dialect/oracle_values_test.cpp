// Oracle's text, number and date rules behind the ORA_ functions, case by case: the formats and
// the character counting where a plain C++ or SQLite answer would differ from Oracle's.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/date_time.h"
#include "data/dialect/oracle_date.h"
#include "data/dialect/oracle_number.h"
#include "data/dialect/oracle_text.h"

namespace calha::dialect::oracle {
namespace {

// Leading zeros before the point are dropped (".5", "-.5"), and 0.1 + 0.2 prints as ".3", not its
// binary expansion. 1e20 is written out in full digits, while 1e45 switches to exponent form.
TEST(OracleNumber, TextWithoutFormat) {
  const std::pair<double, const char*> cases[] = {
      {5.0, "5"},
      {0.5, ".5"},
      {-0.5, "-.5"},
      {-7.0, "-7"},
      {12.34, "12.34"},
      {0.1 + 0.2, ".3"},
      {1234.5678, "1234.5678"},
      {1e20, "100000000000000000000"},
      {1e-5, ".00001"},
      {0.0, "0"},
      {1e45, "1E+45"},
  };
  for (const auto& [v, text] : cases) EXPECT_EQ(number_text(v), text) << v;
  // The integer overload prints plain digits.
  EXPECT_EQ(number_text(42LL), "42");
}

// Each format gets one extra leading position for the sign, so "999" on 5 gives four characters, "
// 5". A value that does not fit fills that width with '#': 1000 gives "####", and 99.99 rounds to
// 100.0 and gives five.
TEST(OracleNumber, FormatModels) {
  struct Case {
    double v;
    const char* format;
    const char* text;
  } cases[] = {
      {5, "999", "   5"},
      {12, "999", "  12"},
      {1000, "999", "####"},
      {-5, "999", "  -5"},
      {999, "999", " 999"},
      {-999, "999", "-999"},
      {0, "999", "   0"},
      {5.6, "999", "   6"},
      {-0.4, "999", "   0"},
      {7, "000", " 007"},
      {0.5, "999.99", "    .50"},
      {0.5, "990.99", "   0.50"},
      {2.675, "9.99", " 2.68"},
      {99.99, "99.9", "#####"},
      {12, "9,999", "    12"},
      {1234.5, "9,999.99", " 1,234.50"},
      {1234.5, "9G999D99", " 1,234.50"},
      {1234.5, "FM9,990.00", "1,234.50"},
      {1.5, "FM999.99", "1.5"},
      {1, "FM9.99", "1."},
  };
  // 5.6 rounds to 6, and -0.4 rounds to 0 and loses its sign. A '0' forces leading zeros, as in
  // "007" or "0.50". FM drops the padding but keeps a bare point, as in "1.".
  for (const auto& c : cases) EXPECT_EQ(format_number(c.v, c.format), c.text) << c.format;
  // Unknown letters, an empty format, a lone FM, two points or a group separator after the point
  // are each refused.
  for (const char* bad : {"99X", "", "9.9.9", "FM", "9.9,9"})
    EXPECT_THROW(format_number(1, bad), std::runtime_error) << bad;
}

// NUMBER's magnitudes stop below 1E126: beyond that, and for what a double cannot hold, Oracle
// answers ORA-01426 where a double would carry on as infinity.
TEST(OracleNumber, OverflowIsAnError) {
  // Values just under the limit pass unchanged, including tiny negatives.
  EXPECT_EQ(number_value(9.9e125), 9.9e125);
  EXPECT_EQ(number_value(-1e-300), -1e-300);
  // 1E126 and beyond, both infinities and NaN are each refused.
  for (const double v : {1e126, -1e126, 1e300, HUGE_VAL, -HUGE_VAL, std::nan("")})
    EXPECT_THROW(number_value(v), std::runtime_error) << v;
  // The literal is judged by its value, not its spelling. 99e124 is 9.9E125 and ".5e126" is 5E125,
  // both inside the limit. "1e-400" only underflows, and "0e999" is zero.
  for (const char* fits : {"1", "9.9e125", "99e124", ".5e126", "1e-400", "0e999", "000.000"})
    EXPECT_FALSE(literal_overflows(fits)) << fits;
  // "10e125" equals 1E126, and the 20-digit exponent must count as beyond rather than wrap.
  for (const char* beyond : {"1e126", "1e400", "10e125", "1e99999999999999999999", "1.0E+126"})
    EXPECT_TRUE(literal_overflows(beyond)) << beyond;
  // parse_number itself does not refuse: overflow comes back as infinity and underflow as 0.
  EXPECT_EQ(parse_number("1e400"), HUGE_VAL);
  EXPECT_EQ(parse_number("-1e400"), -HUGE_VAL);
  EXPECT_EQ(parse_number("1e-400"), 0.0);
}

TEST(OracleNumber, TellsNumberFormatsFromDateFormats) {
  EXPECT_TRUE(is_number_format("999"));
  EXPECT_TRUE(is_number_format("FM990D00"));
  EXPECT_TRUE(is_number_format("9G999"));
  EXPECT_FALSE(is_number_format("DD/MM/YYYY"));
  // "D" alone is not a number format, although D marks the decimal sign inside "FM990D00".
  EXPECT_FALSE(is_number_format("D"));
}

TEST(OracleNumber, ParseRoundAndTruncate) {
  // Surrounding blanks and a point with no digits on one side are accepted. Anything unparsable
  // gives nullopt rather than an exception.
  EXPECT_EQ(parse_number(" 2.5 "), 2.5);
  EXPECT_EQ(parse_number("-3"), -3.0);
  EXPECT_EQ(parse_number("1e3"), 1000.0);
  EXPECT_EQ(parse_number(".5"), 0.5);
  EXPECT_EQ(parse_number("5."), 5.0);
  for (const char* bad : {"abc", "1.2.3", "", " ", "1e", "--1"})
    EXPECT_EQ(parse_number(bad), std::nullopt) << bad;

  EXPECT_EQ(round_to(2.675, 2), 2.68);  // decimal, not the binary value below 2.675
  // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. Negative places round left of
  // the point: 1250 at -2 gives 1300. 9.995 carries to 10.0.
  EXPECT_EQ(round_to(2.5, 0), 3.0);
  EXPECT_EQ(round_to(-2.5, 0), -3.0);
  EXPECT_EQ(round_to(1250, -2), 1300.0);
  EXPECT_EQ(round_to(9.995, 2), 10.0);
  // Truncation goes toward zero: -2.79 at 1 place gives -2.7, and 1299 at -2 gives 1200.
  EXPECT_EQ(trunc_to(-2.79, 1), -2.7);
  EXPECT_EQ(trunc_to(1299, -2), 1200.0);
}

TEST(OracleNumber, PlacesFarBeyondADoublesDigitsKeepOrDropThemAll) {
  constexpr long long kMost = std::numeric_limits<long long>::max();
  constexpr long long kLeast = std::numeric_limits<long long>::min();
  // Place counts no double can use keep the whole value when positive and drop it to 0 when
  // negative. Even 64-bit extremes give no overflow.
  EXPECT_EQ(round_to(1.5, kMost), 1.5);
  EXPECT_EQ(trunc_to(-1e300, kMost), -1e300);
  EXPECT_EQ(round_to(1.5, 400), 1.5);
  EXPECT_EQ(round_to(1e-300, kLeast), 0.0);
  EXPECT_EQ(trunc_to(9e307, kLeast), 0.0);
  EXPECT_EQ(round_to(9e307, -400), 0.0);
  EXPECT_EQ(round_to(4.9e-324, 400), 4.9e-324);  // the smallest double keeps its digits
}

// Positions count characters, not bytes. Start 0 acts as 1, and a negative start counts from the
// end (-3 on "abcdef" gives "def"). -7 reaches before the text and 7 past it, and both give "". A
// count past the end stops there.
TEST(OracleText, Substr) {
  struct Case {
    const char* s;
    long long start;
    std::optional<long long> count;
    const char* result;
  } cases[] = {
      {"abcdef", 0, 3, "abc"},
      {"abcdef", 1, 3, "abc"},
      {"abcdef", 2, std::nullopt, "bcdef"},
      {"abcdef", -3, std::nullopt, "def"},
      {"abcdef", -3, 2, "de"},
      {"abcdef", -7, 2, ""},
      {"abcdef", 7, 1, ""},
      {"abcdef", 2, 0, ""},
      {"abcdef", 5, 10, "ef"},
      {"ação", 2, 2, "çã"},
      {"ação", -1, std::nullopt, "o"},
  };
  for (const auto& c : cases) EXPECT_EQ(substr(c.s, c.start, c.count), c.result) << c.s << c.start;
}

TEST(OracleText, TrimCaseAndCounting) {
  EXPECT_EQ(ltrim("000120", "0"), "120");
  // The second argument is a set of characters, not a prefix. The trim removes x, y, x and stops
  // at 'a'.
  EXPECT_EQ(ltrim("xyxay", "xy"), "ay");
  EXPECT_EQ(rtrim("açãoãã", "ã"), "ação");
  EXPECT_EQ(rtrim("abc  ", " "), "abc");
  EXPECT_EQ(ltrim("000", "0"), "");  // trimmed whole: no text (NULL to Oracle)
  EXPECT_EQ(rtrim("  ", " "), "");
  EXPECT_EQ(ltrim("ããab", "ã"), "ab");
  EXPECT_EQ(ltrim("abc", "ã"), "abc");
  // Case mapping covers accented Latin letters encoded as UTF-8, ÿ to Ÿ included.
  EXPECT_EQ(upper("ação é ñ ÿ"), "AÇÃO É Ñ Ÿ");
  EXPECT_EQ(lower("AÇÃO É Ñ"), "ação é ñ");
  EXPECT_EQ(upper("\xff\xfe abc"), "\xff\xfe ABC");  // bytes that are not UTF-8 pass unchanged
  EXPECT_EQ(length("ação"), 4u);
  EXPECT_EQ(replace("banana", "an", "o"), "booa");
  EXPECT_EQ(replace("banana", "an", ""), "ba");
  // The fill repeats in turn ("xyx"), and text longer than the width is cut to it in characters
  // ("aç").
  EXPECT_EQ(pad("7", 3, "0", true), "007");
  EXPECT_EQ(pad("ab", 5, "xy", false), "abxyx");
  EXPECT_EQ(pad("ação", 2, " ", true), "aç");
  EXPECT_EQ(pad("a", 0, " ", true), "");
  // 32767 is the widest pad accepted; one more, or a width near 2^63, throws.
  EXPECT_EQ(pad("a", 32767, " ", false).size(), 32767u);
  EXPECT_THROW(pad("a", 32768, " ", false), std::runtime_error);
  EXPECT_THROW(pad("a", 9000000000000000000LL, " ", true), std::runtime_error);
}

// No text result is longer than Oracle's longest text, counted in characters, and the length is
// known before the work: a REPLACE that would make 900 million characters fails at once.
TEST(OracleText, ResultsLongerThanOracleAllowsAreRefused) {
  // 16384 + 16383 = 32767 bytes, exactly kLongestText, is allowed; half + half is 32768 and fails.
  const std::string half(16384, 'a');
  std::string cedillas;
  for (int i = 0; i < 22767; ++i) cedillas += "ç";  // 45534 bytes, 22767 characters
  EXPECT_EQ(concat({half, std::string(16383, 'b')}).size(), kLongestText);
  EXPECT_EQ(concat({"ação", "ã"}), "açãoã");
  EXPECT_EQ(concat({}), "");
  // 10000 ASCII plus 22767 'ç' is 55534 bytes but 32767 characters, so it passes.
  EXPECT_EQ(length(concat({std::string(10000, 'a'), cedillas})), kLongestText);
  EXPECT_THROW(concat({half, half}), std::runtime_error);
  EXPECT_THROW(concat({std::string(kLongestText, 'a'), std::string(kLongestText, 'b')}),
               std::runtime_error);
  try {
    concat({half, half});
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "ORA-01489: result of string concatenation is too long");
  }

  // Replacing each 'a' by 'ç' doubles the bytes but not the characters, so the result is accepted.
  // 20000 'a' into "bb" makes 40000 and is refused. 30000 × 30000 makes 900 million and is refused
  // up front.
  EXPECT_EQ(replace(std::string(kLongestText, 'a'), "a", "b").size(), kLongestText);
  EXPECT_EQ(length(replace(std::string(kLongestText, 'a'), "a", "ç")), kLongestText);
  EXPECT_THROW(replace(std::string(30000, 'a'), "a", std::string(30000, 'b')), std::runtime_error);
  EXPECT_THROW(replace(std::string(20000, 'a'), "a", "bb"), std::runtime_error);
}

TEST(OracleText, Like) {
  struct Case {
    const char* s;
    const char* pattern;
    bool match;
  } cases[] = {
      {"abc", "abc", true},    {"abc", "a%", true},      {"abc", "%c", true},
      {"abc", "%b%", true},    {"abc", "a_c", true},     {"abc", "A%", false},
      {"abc", "ab", false},    {"abc", "%", true},       {"ação", "a_ão", true},
      {"ação", "____", true},  {"ab", "a%b%", true},     {"aXbXc", "a%b%c", true},
      {"abcbd", "a%bd", true}, {"abcbe", "a%bd", false},
  };
  // Matching is case sensitive. '_' takes one character even when it spans two bytes. "abcbd"
  // against "a%bd" matches only if the first 'b' is passed over for the second.
  for (const auto& c : cases)
    EXPECT_EQ(like(c.s, c.pattern, std::nullopt), c.match) << c.s << " LIKE " << c.pattern;
  // With "\\" as escape, "\\%" matches a literal percent sign only.
  EXPECT_TRUE(like("50%", "50\\%", "\\"));
  EXPECT_FALSE(like("500", "50\\%", "\\"));
  EXPECT_TRUE(like("a_b", "a\\_b", "\\"));
  // A pattern that ends on the escape character throws, and so does an escape longer than one
  // character.
  EXPECT_THROW(like("a", "a\\", "\\"), std::runtime_error);
  EXPECT_THROW(like("a", "a", "ab"), std::runtime_error);
}

TEST(OracleText, Instr) {
  // A negative start searches backward from that position counted from the end: -1 finds the last
  // 'b' at 5, and its second occurrence back is at 2.
  EXPECT_EQ(instr("abcabc", "b", 1, 1), 2);
  EXPECT_EQ(instr("abcabc", "b", 1, 2), 5);
  EXPECT_EQ(instr("abcabc", "b", 3, 1), 5);
  EXPECT_EQ(instr("abcabc", "b", -1, 1), 5);
  EXPECT_EQ(instr("abcabc", "b", -1, 2), 2);
  // The result counts characters: "ão" begins at character 3 of "ação".
  EXPECT_EQ(instr("ação", "ão", 1, 1), 3);
  EXPECT_EQ(instr("abc", "z", 1, 1), 0);
  // Occurrence 0 is an error rather than a miss.
  EXPECT_THROW(instr("abc", "a", 1, 0), std::runtime_error);
  // Positions beyond either end find nothing; the largest ones arrive clamped to 64 bits.
  const long long most = std::numeric_limits<long long>::max();
  EXPECT_EQ(instr("abc", "bc", 4, 1), 0);
  EXPECT_EQ(instr("abc", "bc", most, 1), 0);
  EXPECT_EQ(instr("abc", "ab", -4, 1), 0);
  EXPECT_EQ(instr("abc", "ab", -most, 1), 0);
  // -3 on a three-character text lands on position 1, which is still inside the text.
  EXPECT_EQ(instr("abc", "ab", -3, 1), 1);
  EXPECT_EQ(instr("abc", "bc", 2, most), 0);
}

TEST(OracleDate, Formats) {
  const double t = DateTime::from_parts(2026, 12, 14, 15, 4, 5).days();
  EXPECT_EQ(format_date(t, "DD/MM/YYYY HH24:MI:SS"), "14/12/2026 15:04:05");
  EXPECT_EQ(format_date(t, "yyyy-mm-dd"), "2026-12-14");
  // Format elements are case insensitive. HH is the 12-hour clock, with AM replaced by the actual
  // meridian; quoted text is copied; RR prints two year digits.
  EXPECT_EQ(format_date(t, "HH:MI AM"), "03:04 PM");
  EXPECT_EQ(format_date(t, "\"Dia\" DD, RR"), "Dia 14, 26");
  EXPECT_EQ(format_date(t, "DDMMYYYYHH24MISS"), "14122026150405");
}

// A valid format element that is not implemented is told apart from text that is no format.
TEST(OracleDate, ValidElementsNotImplementedAreNotSupportedRatherThanUnknown) {
  const double t = DateTime::from_date(2026, 12, 14).days();
  const auto error = [](auto&& action) {
    try {
      action();
    } catch (const std::runtime_error& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  for (const char* element : {"J", "SSSSS", "DDD", "MON", "FX", "SYYYY", "DY", "FMDD", "A.M."}) {
    SCOPED_TRACE(element);
    const std::string wanted = "elemento de formato de data não suportado: ";
    // rfind(wanted, 0) == 0 checks that the message starts with wanted. Both formatting and
    // parsing must give this message for each listed element.
    EXPECT_EQ(error([&] { format_date(t, element); }).rfind(wanted, 0), 0u);
    EXPECT_EQ(error([&] { parse_date("1", element, {2026, 12, 14}); }).rfind(wanted, 0), 0u);
  }
  // An unknown element, trailing junk or an unclosed quote gives ORA-01821 instead.
  for (const char* garbage : {"KUZ", "DD/MM/YYYYK", "\"open"})
    EXPECT_EQ(error([&] { format_date(t, garbage); }), "ORA-01821: date format not recognized")
        << garbage;
  // A single unsupported unit and a format with two units get different messages.
  EXPECT_EQ(error([&] { trunc_date(t, "Q"); }), "formato de TRUNC não suportado: Q");
  EXPECT_EQ(error([&] { trunc_date(t, "DD/MM"); }), "ORA-01898: too many precision specifiers");
}

TEST(OracleDate, Parses) {
  // Fields absent from the format come from today's year and month, with day 1. "2025" with YYYY
  // therefore gives 2025-06-01.
  const CalendarDate today{2026, 6, 10};
  auto day = [](int y, int m, int d) { return DateTime::from_date(y, m, d).days(); };
  struct Case {
    const char* text;
    const char* format;
    double days;
  } cases[] = {
      {"14/12/2026", "DD/MM/YYYY", day(2026, 12, 14)},
      {"1/2/2026", "DD/MM/YYYY", day(2026, 2, 1)},
      {"14-12-2026", "DD/MM/YYYY", day(2026, 12, 14)},
      {"14/12/26", "DD/MM/RR", day(2026, 12, 14)},
      {"14/12/95", "DD/MM/RR", day(1995, 12, 14)},
      {"14/12/95", "DD/MM/YY", day(2095, 12, 14)},
      {"12/2026", "MM/YYYY", day(2026, 12, 1)},
      {"2025", "YYYY", day(2025, 6, 1)},
      {"14/12/2026", "DD/MM/YYYY HH24:MI:SS", day(2026, 12, 14)},
      {"14/12/2026 10:30", "DD/MM/YYYY HH24:MI",
       DateTime::from_parts(2026, 12, 14, 10, 30, 0).days()},
      {"14/12/2026 12:30 AM", "DD/MM/YYYY HH:MI AM",
       DateTime::from_parts(2026, 12, 14, 0, 30, 0).days()},
  };
  // RR puts 95 in 1995 next to a year of 2026, while YY keeps the current century and gives 2095.
  // '-' is accepted where the format has '/'. Missing time fields mean midnight, and 12:30 AM is
  // 00:30.
  for (const auto& c : cases) EXPECT_EQ(parse_date(c.text, c.format, today), c.days) << c.text;
  // Each of these is refused: February 31, month 13, trailing text, letters in a digit field and
  // hour 24.
  for (const char* bad :
       {"31/02/2026", "14/13/2026", "14/12/2026x", "ab/12/2026", "14/12/2026 24:00"})
    EXPECT_THROW(parse_date(bad, "DD/MM/YYYY HH24:MI", today), std::runtime_error) << bad;
}

TEST(OracleDate, Truncates) {
  const double t = DateTime::from_parts(2026, 12, 14, 15, 0, 0).days();
  // DD and MM are case insensitive. Truncation goes to midnight, the 1st of the month or January
  // 1; HH is refused.
  EXPECT_EQ(trunc_date(t, "DD"), DateTime::from_date(2026, 12, 14).days());
  EXPECT_EQ(trunc_date(t, "mm"), DateTime::from_date(2026, 12, 1).days());
  EXPECT_EQ(trunc_date(t, "YYYY"), DateTime::from_date(2026, 1, 1).days());
  EXPECT_THROW(trunc_date(t, "HH"), std::runtime_error);
}

// A number taken as a date must be one of Oracle's DATE range, years -4712 to 9999.
TEST(OracleDate, DayCountsOutsideTheDateRangeAreAnError) {
  // 2958465.5 is accepted while 2958466.0 is not. The same range check guards formatting and
  // truncation.
  EXPECT_EQ(date_value(2958465.5), 2958465.5);
  for (const double days : {1e19, -1e19, 2958466.0, -2414982.0, HUGE_VAL, std::nan("")}) {
    SCOPED_TRACE(days);
    EXPECT_THROW(date_value(days), std::runtime_error);
    EXPECT_THROW(format_date(days, "DD/MM/YYYY"), std::runtime_error);
    EXPECT_THROW(trunc_date(days, "DD"), std::runtime_error);
  }
  try {
    format_date(1e19, "DD/MM/YYYY");
  } catch (const std::runtime_error& e) {
    // The error code is ORA-01841.
    EXPECT_EQ(std::string(e.what()).rfind("ORA-01841", 0), 0u) << e.what();
  }
}

}  // namespace
}  // namespace calha::dialect::oracle
