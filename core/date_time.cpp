// Calendar arithmetic by the civil-from-days algorithm (proleptic Gregorian), so no C library
// time zone or range limits get in the way; only today()/now() ask the system for local time.
#include "core/date_time.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace calha {
namespace {

// 1899-12-30 is day 0; 1970-01-01 is day 25569.
constexpr long long kUnixEpochDay = 25569;

// Counts years from March, so a leap day falls at the end of the counted year; yoe is 0–399 within
// a 400-year era of 146097 days, doy is 0–365 from March, and doe is 0–146096. Example: for m = 1,
// (153 × 10 + 2) / 5 = 306, so January starts at doy 306.
constexpr long long days_from_civil(long long y, unsigned m, unsigned d) {
  y -= m <= 2;
  // Floors the division for negative years, so every yoe stays in 0–399.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;  // days since 1970-01-01
}

// Reverses days_from_civil: it takes days since the Unix epoch and shifts them into the same
// March-based eras.
CalendarDate civil_from_days(long long z) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Removes the era's leap days before dividing by 365, so the last day of a leap year still maps
  // to that year.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long y = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // mp is the month counted from March, 0–11; mp 10 and 11 become January and February, which
  // belong to the next civil year, hence the m <= 2 increment below.
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp + (mp < 10 ? 3 : -9);
  return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// The first and the last day of Oracle's DATE range. Before day 0 the fraction counts forward from
// midnight, so the whole part alone decides.
constexpr long long kFirstDay = days_from_civil(-4712, 1, 1) + kUnixEpochDay;
// Both bounds are in this file's day count, the same count that in_range compares against.
constexpr long long kLastDay = days_from_civil(9999, 12, 31) + kUnixEpochDay;

// Truncates toward zero rather than flooring: -1.25 gives -1, which matches fractions before day 0
// counting forward from midnight. Values outside the range throw out_of_range.
long long whole_day(double days) {
  if (!DateTime::in_range(days))
    throw std::out_of_range("A data está fora do intervalo aceito (anos -4712 a 9999).");
  return static_cast<long long>(std::trunc(days));
}

// Milliseconds since midnight, rounded, from the fraction (taken as positive).
long long millis_of_day(double days) {
  // Example: 0.75 gives 64,800,000 ms, or 18:00:00.000; for -1.25 the whole day is -1 and the
  // fraction 0.25 gives 06:00.
  const double frac = std::fabs(days - static_cast<double>(whole_day(days)));
  long long ms = std::llround(frac * 86400000.0);
  // A fraction just below 1 can round up to a full day; the clamp keeps it at 23:59:59.999 on the
  // same date.
  return ms >= 86400000 ? 86399999 : ms;
}

// Fails when the two characters run past the end or either one is not a digit.
bool two_digits(std::string_view s, std::size_t at, int& out) {
  if (at + 2 > s.size()) return false;
  const char a = s[at], b = s[at + 1];
  if (a < '0' || a > '9' || b < '0' || b > '9') return false;
  out = (a - '0') * 10 + (b - '0');
  return true;
}

// Expects dd, sep, mm, sep and yyyy at fixed offsets, and it also accepts longer text, so callers
// check the length. It rejects year 0 and any day past the month's length.
std::optional<CalendarDate> parse_date_part(std::string_view s, char sep) {
  if (s.size() < 10 || s[2] != sep || s[5] != sep) return std::nullopt;
  int d = 0, m = 0, y_hi = 0, y_lo = 0;
  if (!two_digits(s, 0, d) || !two_digits(s, 3, m) || !two_digits(s, 6, y_hi) ||
      !two_digits(s, 8, y_lo))
    return std::nullopt;
  const int y = y_hi * 100 + y_lo;
  if (y < 1 || m < 1 || m > 12 || d < 1 || d > DateTime::days_in_month(y, m)) return std::nullopt;
  return CalendarDate{y, m, d};
}

// Keeps only the last two digits, zero-padded: 123 gives "23".
std::string two(int v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", v % 100);
  return buf;
}

}  // namespace

// With fractions counted toward zero, these strict bounds accept exactly the values whose
// truncated day lies between kFirstDay and kLastDay.
bool DateTime::in_range(double days) {
  return days > static_cast<double>(kFirstDay - 1) && days < static_cast<double>(kLastDay + 1);
}

bool DateTime::is_leap_year(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Returns 0 for months outside 1–12, so no day can pass a day ≤ length check.
int DateTime::days_in_month(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && is_leap_year(year) ? 29 : kDays[month - 1];
}

// Accepts only years 1–9999, even though in_range reaches further back; anything else throws
// invalid_argument.
DateTime DateTime::from_date(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > days_in_month(year, month))
    throw std::invalid_argument("Data inválida.");
  return DateTime(static_cast<double>(days_from_civil(year, month, day) + kUnixEpochDay));
}

DateTime DateTime::from_parts(int year, int month, int day, int hour, int minute, int second,
                              int millisecond) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
      millisecond < 0 || millisecond > 999)
    throw std::invalid_argument("Hora inválida.");
  const double day_count = from_date(year, month, day).days();
  // Example: 18:30:00 is 66,600,000 ms, or about 0.7708 of a day.
  const double fraction =
      (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + millisecond) / 86400000.0;
  // Before day 0 the fraction still counts forward from midnight.
  return DateTime(day_count < 0 ? day_count - fraction : day_count + fraction);
}

std::optional<DateTime> DateTime::parse_date(std::string_view text, char date_sep) {
  // Requires exactly 10 characters, because parse_date_part ignores any trailing text.
  if (text.size() != 10) return std::nullopt;
  const auto d = parse_date_part(text, date_sep);
  if (!d) return std::nullopt;
  return from_date(d->year, d->month, d->day);
}

std::optional<DateTime> DateTime::parse_date_time(std::string_view text, char date_sep,
                                                  char time_sep) {
  // Sixteen characters means no seconds, and s stays 0; nineteen characters must carry a separator
  // and two digits of seconds.
  if (text.size() != 16 && text.size() != 19) return std::nullopt;
  const auto d = parse_date_part(text, date_sep);
  if (!d || text[10] != ' ' || text[13] != time_sep) return std::nullopt;
  int h = 0, mi = 0, s = 0;
  if (!two_digits(text, 11, h) || !two_digits(text, 14, mi)) return std::nullopt;
  if (text.size() == 19 && (text[16] != time_sep || !two_digits(text, 17, s))) return std::nullopt;
  if (h > 23 || mi > 59 || s > 59) return std::nullopt;
  return from_parts(d->year, d->month, d->day, h, mi, s);
}

DateTime DateTime::now() {
  using namespace std::chrono;
  const auto point = system_clock::now();
  const std::time_t t = system_clock::to_time_t(point);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &t);
#else
  localtime_r(&t, &local);
#endif
  const int ms =
      static_cast<int>(duration_cast<milliseconds>(point.time_since_epoch()).count() % 1000);
  return from_parts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                    local.tm_min, std::min(local.tm_sec, 59), ms);
}

DateTime DateTime::today() { return now().date_only(); }

// Rounds to a whole millisecond by splitting into parts and rebuilding. Out-of-range values come
// back unchanged, and so do years before 1, which from_date rejects.
DateTime DateTime::to_millisecond() const {
  if (!in_range(days_)) return *this;
  const CalendarDate d = date();
  const TimeOfDay t = time();
  try {
    return from_parts(d.year, d.month, d.day, t.hour, t.minute, t.second, t.millisecond);
  } catch (const std::invalid_argument&) {
    return *this;
  }
}

// Throws out_of_range outside the range, through whole_day.
CalendarDate DateTime::date() const { return civil_from_days(whole_day(days_) - kUnixEpochDay); }

TimeOfDay DateTime::time() const {
  long long ms = millis_of_day(days_);
  TimeOfDay t;
  t.millisecond = static_cast<int>(ms % 1000);
  ms /= 1000;
  t.second = static_cast<int>(ms % 60);
  ms /= 60;
  t.minute = static_cast<int>(ms % 60);
  t.hour = static_cast<int>(ms / 60);
  return t;
}

// Drops the fraction by truncation, so a value before day 0 keeps its whole day as well.
DateTime DateTime::date_only() const { return DateTime(static_cast<double>(whole_day(days_))); }

// Writes the same day-month-year layout that parse_date reads.
std::string DateTime::format_date(char date_sep) const {
  const CalendarDate d = date();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d%c%02d%c%04d", d.day, date_sep, d.month, date_sep, d.year);
  return buf;
}

std::string DateTime::format_time(char time_sep) const {
  const TimeOfDay t = time();
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d%c%02d%c%02d", t.hour, time_sep, t.minute, time_sep,
                t.second);
  return buf;
}

std::string DateTime::format_date_time(char date_sep, char time_sep) const {
  return format_date(date_sep) + ' ' + format_time(time_sep);
}

// Uses two-digit year, month and day, so years a century apart format alike.
std::string DateTime::format_yymmdd() const {
  const CalendarDate d = date();
  return two(d.year) + two(d.month) + two(d.day);
}

// Stops at whole seconds, so milliseconds do not appear.
std::string DateTime::format_iso() const {
  const CalendarDate d = date();
  const TimeOfDay t = time();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, t.hour,
                t.minute, t.second);
  return buf;
}

}  // namespace calha
