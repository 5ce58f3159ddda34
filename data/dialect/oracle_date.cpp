// A format model is read into elements once; formatting walks them over the calendar fields,
// parsing walks them over the text with Oracle's leniency (fewer digits than the element allows,
// any punctuation for any punctuation).
#include "data/dialect/oracle_date.h"

#include <cctype>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace calha::dialect::oracle {
namespace {

// The kind of each format element; Year2 and RoundYear2 print alike and differ only when a
// two-digit year is parsed, and only Literal and Unsupported carry text in Element.
enum class Field {
  Year4,
  Year2,
  RoundYear2,
  Month,
  Day,
  Hour24,
  Hour12,
  Minute,
  Second,
  Meridian,
  Literal,
  Unsupported,  // an element of Oracle's that is not implemented here
};

// One step of a parsed format model; text holds a quoted run without its quotes or a single
// punctuation or blank character, and stays empty for calendar fields.
struct Element {
  Field field;
  std::string text;  // Literal; Unsupported: the element
};

// Pairs an upper-case spelling with the field it yields; the spelling is matched against the model
// case-insensitively, so "hh24" and "HH24" read alike.
struct Keyword {
  std::string_view word;
  Field field;
};

// Every element of Oracle's date format models; the longest that matches is taken, so "HH24"
// wins over "HH" and "SSSSS" over "SS".
constexpr Keyword kKeywords[] = {
    {"YYYY", Field::Year4},        {"RRRR", Field::Year4},        {"YY", Field::Year2},
    {"RR", Field::RoundYear2},     {"MM", Field::Month},          {"DD", Field::Day},
    {"HH24", Field::Hour24},       {"HH12", Field::Hour12},       {"HH", Field::Hour12},
    {"MI", Field::Minute},         {"SS", Field::Second},         {"AM", Field::Meridian},
    {"PM", Field::Meridian},       {"A.M.", Field::Unsupported},  {"P.M.", Field::Unsupported},
    {"AD", Field::Unsupported},    {"A.D.", Field::Unsupported},  {"BC", Field::Unsupported},
    {"B.C.", Field::Unsupported},  {"CC", Field::Unsupported},    {"SCC", Field::Unsupported},
    {"D", Field::Unsupported},     {"DAY", Field::Unsupported},   {"DDD", Field::Unsupported},
    {"DL", Field::Unsupported},    {"DS", Field::Unsupported},    {"DY", Field::Unsupported},
    {"E", Field::Unsupported},     {"EE", Field::Unsupported},    {"FF", Field::Unsupported},
    {"FF1", Field::Unsupported},   {"FF2", Field::Unsupported},   {"FF3", Field::Unsupported},
    {"FF4", Field::Unsupported},   {"FF5", Field::Unsupported},   {"FF6", Field::Unsupported},
    {"FF7", Field::Unsupported},   {"FF8", Field::Unsupported},   {"FF9", Field::Unsupported},
    {"FM", Field::Unsupported},    {"FX", Field::Unsupported},    {"I", Field::Unsupported},
    {"IW", Field::Unsupported},    {"IY", Field::Unsupported},    {"IYY", Field::Unsupported},
    {"IYYY", Field::Unsupported},  {"J", Field::Unsupported},     {"MON", Field::Unsupported},
    {"MONTH", Field::Unsupported}, {"Q", Field::Unsupported},     {"RM", Field::Unsupported},
    {"SSSSS", Field::Unsupported}, {"SYEAR", Field::Unsupported}, {"SYYYY", Field::Unsupported},
    {"TS", Field::Unsupported},    {"TZD", Field::Unsupported},   {"TZH", Field::Unsupported},
    {"TZM", Field::Unsupported},   {"TZR", Field::Unsupported},   {"W", Field::Unsupported},
    {"WW", Field::Unsupported},    {"X", Field::Unsupported},     {"Y", Field::Unsupported},
    {"Y,YYY", Field::Unsupported}, {"YEAR", Field::Unsupported},  {"YYY", Field::Unsupported},
};

// Oracle errors here are raised as std::runtime_error carrying the ORA- message text.
[[noreturn]] void fail(const char* message) { throw std::runtime_error(message); }

// Upper-cases each byte of s before comparing, so word must already be upper case; a word longer
// than s never matches.
bool starts_with_ci(std::string_view s, std::string_view word) {
  if (s.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(s[i])) != word[i]) return false;
  return true;
}

// Scans the whole table instead of stopping at the first hit and keeps the longest match: for
// "HH24:MI" both "HH" and "HH24" match and "HH24" is kept; nullptr when nothing matches.
const Keyword* longest_keyword(std::string_view f) {
  const Keyword* found = nullptr;
  for (const Keyword& k : kKeywords)
    if (starts_with_ci(f, k.word) && (!found || k.word.size() > found->word.size())) found = &k;
  return found;
}

// A valid element that is not implemented is told apart from text that is no format at all.
std::vector<Element> read_model(std::string_view f) {
  std::vector<Element> model;
  for (std::size_t i = 0; i < f.size();) {
    const char c = f[i];
    // Double-quoted text becomes one Literal without its quotes; a quote left unclosed makes the
    // whole model invalid.
    if (c == '"') {
      const std::size_t end = f.find('"', i + 1);
      if (end == std::string_view::npos) fail("ORA-01821: date format not recognized");
      model.push_back({Field::Literal, std::string(f.substr(i + 1, end - i - 1))});
      i = end + 1;
      continue;
    }
    // Keywords are tried before single characters, so "A.M." is taken as one element rather than
    // as letters and points.
    if (const Keyword* k = longest_keyword(f.substr(i))) {
      // An element that is recognized but not implemented throws a message naming it, instead of
      // ORA-01821.
      if (k->field == Field::Unsupported)
        throw std::runtime_error("elemento de formato de data não suportado: " +
                                 std::string(k->word));
      model.push_back({k->field, {}});
      i += k->word.size();
      continue;
    }
    // Any other letter or digit means the text is no format; each punctuation character or blank
    // becomes its own one-character Literal.
    if (!std::ispunct(static_cast<unsigned char>(c)) && c != ' ')
      fail("ORA-01821: date format not recognized");
    model.push_back({Field::Literal, std::string(1, c)});
    ++i;
  }
  return model;
}

// Zero-pads v to at least width digits: digits(7, 2) gives "07", while digits(2024, 2) stays
// "2024".
std::string digits(int v, int width) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*d", width, v);
  return buf;
}

// Reads up to `max` digits; false when there are none.
bool read_int(std::string_view text, std::size_t& at, int max, int& value) {
  // Stops at the first non-digit or after max digits, so with max 2 the text "123" yields 12 and
  // leaves at on '3'; value is reset to 0 even when nothing is read.
  const std::size_t start = at;
  value = 0;
  while (at < text.size() && at - start < static_cast<std::size_t>(max) &&
         std::isdigit(static_cast<unsigned char>(text[at])))
    value = value * 10 + (text[at++] - '0');
  return at > start;
}

}  // namespace

double date_value(double days) {
  if (!DateTime::in_range(days))
    fail("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
  return days;
}

std::string format_date(double days, std::string_view format) {
  // The date is checked and split into calendar and clock fields once; each model element then
  // appends its text in model order.
  const DateTime dt(date_value(days));
  const CalendarDate d = dt.date();
  const TimeOfDay t = dt.time();
  std::string out;
  for (const Element& e : read_model(format)) {
    switch (e.field) {
      case Field::Year4:
        out += digits(d.year, 4);
        break;
      case Field::Year2:
      case Field::RoundYear2:
        // Only the last two year digits print for YY and RR: 2024 gives "24".
        out += digits(d.year % 100, 2);
        break;
      case Field::Month:
        out += digits(d.month, 2);
        break;
      case Field::Day:
        out += digits(d.day, 2);
        break;
      case Field::Hour24:
        out += digits(t.hour, 2);
        break;
      case Field::Hour12:
        // The 12-hour clock shows hour 0 as "12" and hour 13 as "01".
        out += digits(t.hour % 12 == 0 ? 12 : t.hour % 12, 2);
        break;
      case Field::Minute:
        out += digits(t.minute, 2);
        break;
      case Field::Second:
        out += digits(t.second, 2);
        break;
      case Field::Meridian:
        // The meridian prints in upper case whatever case AM or PM had in the model.
        out += t.hour < 12 ? "AM" : "PM";
        break;
      case Field::Literal:
      case Field::Unsupported:
        out += e.text;
        break;
    }
  }
  return out;
}

double parse_date(std::string_view text, std::string_view format, CalendarDate today) {
  // today supplies the default year and month and the century of two-digit years.
  int year = today.year, month = today.month, day = 1, hour = 0, minute = 0, second = 0;
  bool pm = false, twelve_hour = false;
  std::size_t at = 0;
  for (const Element& e : read_model(format)) {
    if (e.field == Field::Literal) {  // any run of punctuation or blanks matches
      while (at < text.size() &&
             (std::ispunct(static_cast<unsigned char>(text[at])) || text[at] == ' '))
        ++at;
      continue;
    }
    if (at >= text.size()) break;  // the rest of the model takes its defaults
    int v = 0;
    switch (e.field) {
      case Field::Year4:
        if (!read_int(text, at, 4, v))
          fail("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
        year = v;
        break;
      case Field::Year2:
      case Field::RoundYear2: {
        const std::size_t start = at;
        // Up to four digits are read even for YY and RR, and more than two are taken as the full
        // year, so "2024" under YY gives 2024.
        if (!read_int(text, at, 4, v))
          fail("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
        if (at - start > 2) {
          year = v;
        } else if (e.field == Field::Year2) {
          // YY places the two digits in today's century: in 2024, "95" gives 2095.
          year = today.year - today.year % 100 + v;
        } else {  // RR: the year nearest to this one within the century window
          const int century = today.year - today.year % 100;
          const int this_yy = today.year % 100;
          // In 2024 (yy 24), RR "95" gives 1995 and "10" gives 2010; in 2060 (yy 60), "10" gives
          // 2110 and "95" gives 2095.
          year = century + v + (this_yy < 50 && v >= 50 ? -100 : this_yy >= 50 && v < 50 ? 100 : 0);
        }
        break;
      }
      case Field::Month:
        if (!read_int(text, at, 2, month) || month < 1 || month > 12)
          fail("ORA-01843: not a valid month");
        break;
      case Field::Day:
        // Only 1..31 is checked here; the month's real length is checked after the loop, since
        // month and year may come later in the model.
        if (!read_int(text, at, 2, day) || day < 1 || day > 31)
          fail("ORA-01847: day of month must be between 1 and last day of month");
        break;
      case Field::Hour24:
        if (!read_int(text, at, 2, hour) || hour > 23)
          fail("ORA-01850: hour must be between 0 and 23");
        break;
      case Field::Hour12:
        if (!read_int(text, at, 2, hour) || hour < 1 || hour > 12)
          fail("ORA-01849: hour must be between 1 and 12");
        // The 12-hour adjustment runs after the loop, so it works whether HH comes before or after
        // AM/PM.
        twelve_hour = true;
        break;
      case Field::Minute:
        if (!read_int(text, at, 2, minute) || minute > 59)
          fail("ORA-01851: minutes must be between 0 and 59");
        break;
      case Field::Second:
        if (!read_int(text, at, 2, second) || second > 59)
          fail("ORA-01852: seconds must be between 0 and 59");
        break;
      case Field::Meridian:
        // Only the two-letter forms are accepted, in any case; the letter P alone decides pm.
        if (starts_with_ci(text.substr(at), "AM") || starts_with_ci(text.substr(at), "PM")) {
          pm = std::toupper(static_cast<unsigned char>(text[at])) == 'P';
          at += 2;
        } else {
          fail("ORA-01855: AM/A.M. or PM/P.M. required");
        }
        break;
      case Field::Literal:
      case Field::Unsupported:
        break;
    }
  }
  // Text left over after the last element is an error, whereas model elements left over keep their
  // defaults.
  if (at < text.size())
    fail("ORA-01830: date format picture ends before converting entire input string");
  // 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13; a meridian read without HH or HH12
  // changes nothing.
  if (twelve_hour) hour = hour % 12 + (pm ? 12 : 0);
  // Parsed years are limited to 1..9999, narrower than the range date_value accepts.
  if (year < 1 || year > 9999)
    fail("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
  // Dates such as 31/04, or 29/02 outside a leap year, fail here.
  if (day > DateTime::days_in_month(year, month))
    fail("ORA-01839: date not valid for month specified");
  return DateTime::from_parts(year, month, day, hour, minute, second).days();
}

double trunc_date(double days, std::string_view format) {
  // Each result is rebuilt from the calendar date alone, so the time of day is always dropped.
  const CalendarDate d = DateTime(date_value(days)).date();
  std::string f;
  // The upper-cased format must equal one name exactly, with no blanks or combined elements: 'mon'
  // truncates to the first of the month.
  for (char c : format) f += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (f == "DD" || f == "DDD" || f == "J")
    return DateTime::from_date(d.year, d.month, d.day).days();
  if (f == "MM" || f == "MON" || f == "MONTH")
    return DateTime::from_date(d.year, d.month, 1).days();
  if (f == "YYYY" || f == "YEAR" || f == "YY" || f == "RRRR" || f == "RR")
    return DateTime::from_date(d.year, 1, 1).days();
  static constexpr std::string_view kOthers[] = {
      "CC", "SCC", "SYYYY", "SYEAR", "YYY", "Y", "IYYY", "IY",   "I",    "Q", "RM",
      "WW", "IW",  "W",     "DAY",   "DY",  "D", "HH",   "HH12", "HH24", "MI"};
  // Oracle's formats that are not implemented get the "não suportado" message; anything else, such
  // as 'XYZ', ends in ORA-01898.
  for (std::string_view other : kOthers)
    if (f == other) throw std::runtime_error("formato de TRUNC não suportado: " + f);
  fail("ORA-01898: too many precision specifiers");
}

}  // namespace calha::dialect::oracle
