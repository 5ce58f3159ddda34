// The date-time value as a day count from the host's epoch: calendar dates and times of day also
// before the epoch, the dates Oracle's range allows, the library's text forms and strict parsing,
// and day counts that lost their last digits on the way through text; tables of cases.
#include "core/date_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace calha {
namespace {

struct DateCase {
  int y, m, d;
  double days;
};

TEST(DateTime, DayCountsFromTheHostEpoch) {
  const DateCase cases[] = {
      {1899, 12, 30, 0},   {1899, 12, 31, 1},    {1900, 1, 1, 2},         {1900, 3, 1, 61},
      {1970, 1, 1, 25569}, {2000, 2, 29, 36585}, {2024, 3, 5, 45356},     {2026, 12, 14, 46370},
      {1899, 12, 29, -1},  {1800, 1, 1, -36522}, {9999, 12, 31, 2958465},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.m) + "-" + std::to_string(c.d));
    const DateTime dt = DateTime::from_date(c.y, c.m, c.d);
    EXPECT_EQ(dt.days(), c.days);
    const CalendarDate back = dt.date();
    EXPECT_EQ(back.year, c.y);
    EXPECT_EQ(back.month, c.m);
    EXPECT_EQ(back.day, c.d);
  }
}

TEST(DateTime, TimeOfDayIsTheFractionAlsoBeforeTheEpoch) {
  const DateTime noon = DateTime::from_parts(2026, 12, 14, 12, 0, 0);
  EXPECT_EQ(noon.days(), 46370.5);
  const DateTime early = DateTime::from_parts(1899, 12, 29, 6, 0, 0);
  EXPECT_EQ(early.days(), -1.25);
  EXPECT_EQ(early.date().day, 29);
  EXPECT_EQ(early.time().hour, 6);
  const DateTime t = DateTime::from_parts(2024, 3, 5, 23, 59, 59, 999);
  EXPECT_EQ(t.time().hour, 23);
  EXPECT_EQ(t.time().minute, 59);
  EXPECT_EQ(t.time().second, 59);
  EXPECT_EQ(t.time().millisecond, 999);
  EXPECT_EQ(t.date().day, 5);
}

TEST(DateTime, RefusesDatesThatDoNotExist) {
  EXPECT_THROW(DateTime::from_date(2023, 2, 29), std::invalid_argument);
  EXPECT_THROW(DateTime::from_date(2024, 13, 1), std::invalid_argument);
  EXPECT_THROW(DateTime::from_date(2024, 4, 31), std::invalid_argument);
  EXPECT_THROW(DateTime::from_parts(2024, 4, 1, 24, 0, 0), std::invalid_argument);
  EXPECT_NO_THROW(DateTime::from_date(2000, 2, 29));
  EXPECT_THROW(DateTime::from_date(1900, 2, 29), std::invalid_argument);
}

// Oracle's DATE range bounds the day counts that have a calendar date: beyond it, or for a value
// that is no number, reading the date or the time is an error and never a conversion of a double
// no integer can hold.
TEST(DateTime, DayCountsOutsideOraclesRangeHaveNoDate) {
  const double last = DateTime::from_parts(9999, 12, 31, 23, 59, 59).days();
  const double first = -2414981.0;  // 1 January of year -4712
  EXPECT_EQ(DateTime(first).date().year, -4712);
  EXPECT_EQ(DateTime(first - 0.5).date().day, 1);  // 12:00 of that day
  EXPECT_EQ(DateTime(first - 0.5).time().hour, 12);
  EXPECT_EQ(DateTime(last).format_iso(), "9999-12-31 23:59:59");
  for (const double days :
       {first - 1.0, 2958466.0, 1e19, -1e19, 1e300, HUGE_VAL, -HUGE_VAL, std::nan("")}) {
    SCOPED_TRACE(days);
    EXPECT_FALSE(DateTime::in_range(days));
    EXPECT_THROW(DateTime(days).date(), std::out_of_range);
    EXPECT_THROW(DateTime(days).time(), std::out_of_range);
    EXPECT_THROW(DateTime(days).date_only(), std::out_of_range);
    EXPECT_THROW(DateTime(days).format_iso(), std::out_of_range);
    const double kept = DateTime(days).to_millisecond().days();
    EXPECT_TRUE(kept == days || (std::isnan(kept) && std::isnan(days)));
  }
}

TEST(DateTime, FormatsTheWaysTheLibraryPrintsDates) {
  const DateTime t = DateTime::from_parts(2024, 3, 5, 7, 8, 9);
  EXPECT_EQ(t.format_date(), "05/03/2024");
  EXPECT_EQ(t.format_date('-'), "05-03-2024");
  EXPECT_EQ(t.format_time(), "07:08:09");
  EXPECT_EQ(t.format_date_time(), "05/03/2024 07:08:09");
  EXPECT_EQ(t.format_date_time('.', '.'), "05.03.2024 07.08.09");
  EXPECT_EQ(t.format_yymmdd(), "240305");
  EXPECT_EQ(t.format_iso(), "2024-03-05 07:08:09");
}

TEST(DateTime, StrictParsing) {
  struct Case {
    const char* text;
    bool date_ok;
    bool date_time_ok;
  };
  const Case cases[] = {
      {"05/03/2024", true, false},          {"5/3/2024", false, false},
      {"05/03/24", false, false},           {"31/04/2024", false, false},
      {"29/02/2023", false, false},         {"29/02/2024", true, false},
      {" 05/03/2024", false, false},        {"05/03/2024 ", false, false},
      {"05-03-2024", false, false},         {"05/03/2024 07:08", false, true},
      {"05/03/2024 07:08:09", false, true}, {"05/03/2024 24:00", false, false},
      {"05/03/2024 07:60", false, false},   {"05/03/2024 7:08", false, false},
      {"05/03/2024T07:08", false, false},   {"", false, false},
      {"01/01/0000", false, false},         {"01/01/0001", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DateTime::parse_date(c.text).has_value(), c.date_ok);
    EXPECT_EQ(DateTime::parse_date_time(c.text).has_value(), c.date_time_ok);
  }
  EXPECT_EQ(DateTime::parse_date_time("05/03/2024 07:08:09")->format_date_time(),
            "05/03/2024 07:08:09");
  EXPECT_EQ(DateTime::parse_date("14/12/2026")->days(), 46370);
}

TEST(DateTime, NowIsTodayPlusTheTimeOfDay) {
  const DateTime now = DateTime::now();
  const DateTime today = DateTime::today();
  EXPECT_EQ(today.days(), std::trunc(today.days()));
  EXPECT_GE(now.days(), today.days());
  EXPECT_LT(now.days(), today.days() + 1.0 + 1e-6);
}

// A day count that went through text with 15 significant digits (as the SQLite ODBC driver hands
// REAL values over) comes back on the millisecond grid as the one it was made as.
TEST(DateTime, ToMillisecondUndoesALossOfTheLastDigits) {
  const DateTime cases[] = {
      DateTime::from_parts(2026, 12, 14, 10, 30, 15),
      DateTime::from_parts(2026, 12, 14, 23, 59, 59, 999),
      DateTime::from_parts(1999, 1, 1, 0, 0, 1, 1),
      DateTime::from_date(2026, 12, 14),
  };
  for (const DateTime made : cases) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", made.days());
    const DateTime through_text(std::strtod(text, nullptr));
    EXPECT_EQ(through_text.to_millisecond(), made) << text;
    EXPECT_EQ(made.to_millisecond(), made) << text;
  }
}

}  // namespace
}  // namespace calha
