// Date-times as the host and the screens count them: days since 30 December 1899 in a double,
// the time of day as the fraction. Before that day the whole part counts back and the fraction
// still counts forward from midnight (-1.25 is 29/12/1899 06:00), as the host's own unit does.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace calha {

struct CalendarDate {
  int year = 1899;
  int month = 12;
  int day = 30;
};

struct TimeOfDay {
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

class DateTime {
 public:
  constexpr DateTime() = default;
  constexpr explicit DateTime(double days) : days_(days) {}

  // Throw std::invalid_argument for a date or time that does not exist.
  static DateTime from_date(int year, int month, int day);
  static DateTime from_parts(int year, int month, int day, int hour, int minute, int second,
                             int millisecond = 0);

  // Strict parsers: exactly "dd/mm/yyyy", and "dd/mm/yyyy hh:mm" or "dd/mm/yyyy hh:mm:ss"
  // (two-digit fields, four-digit year, the given separators); nothing before or after.
  static std::optional<DateTime> parse_date(std::string_view text, char date_sep = '/');
  static std::optional<DateTime> parse_date_time(std::string_view text, char date_sep = '/',
                                                 char time_sep = ':');

  static DateTime today();  // local midnight
  static DateTime now();    // local time, millisecond resolution

  static bool is_leap_year(int year);
  static int days_in_month(int year, int month);

  // Oracle's DATE range, years -4712 to 9999, which the host's unit shares here: a day count
  // outside it (or not a number) has no calendar date, and reading its date or time throws
  // std::out_of_range instead of computing with a value no integer holds.
  static bool in_range(double days);

  constexpr double days() const { return days_; }
  CalendarDate date() const;
  TimeOfDay time() const;
  DateTime date_only() const;
  // The same instant on the millisecond grid, as from_parts makes it: a day count that lost its
  // last digits on the way (through 15-digit text, say) comes back as the one it was made as.
  // Left as it is outside the years 1 to 9999.
  DateTime to_millisecond() const;

  std::string format_date(char date_sep = '/') const;                            // dd/mm/yyyy
  std::string format_time(char time_sep = ':') const;                            // hh:mm:ss
  std::string format_date_time(char date_sep = '/', char time_sep = ':') const;  // both
  std::string format_yymmdd() const;                                             // 240305
  std::string format_iso() const;  // yyyy-mm-dd hh:mm:ss, for machine-readable output

  friend constexpr bool operator==(DateTime a, DateTime b) { return a.days_ == b.days_; }

 private:
  double days_ = 0.0;
};

}  // namespace calha
