// Oracle's date format models for TO_CHAR, TO_DATE and TRUNC on day counts (days since
// 30 December 1899, the library's and the plant database's unit): YYYY, YY, RRRR, RR, MM, DD,
// HH24, HH / HH12, MI, SS, AM / PM, punctuation and "quoted text".
#pragma once

#include <string>
#include <string_view>

#include "core/date_time.h"

namespace calha::dialect::oracle {

// The session's date format on a SQLite back end (Oracle's NLS_DATE_FORMAT): the one TO_DATE
// reads without a format and a date turns into text with (TO_CHAR(d), 'x' || d).
inline constexpr std::string_view kSessionDateFormat = "DD/MM/YYYY HH24:MI:SS";

// A number taken as a date is its day count; throws std::runtime_error (ORA-01841) for one
// outside Oracle's DATE range (years -4712 to 9999). Every function here checks its dates so.
double date_value(double days);

// Throws std::runtime_error: ORA-01821 for text that is no format model, "elemento de formato de
// data não suportado" for one of Oracle's elements outside the list above (J, DDD, MON, FM...).
std::string format_date(double days, std::string_view format);

// TO_DATE: fields missing from the text take Oracle's defaults (this month and year, day 1,
// midnight). Throws std::runtime_error with Oracle's message for text that does not fit.
double parse_date(std::string_view text, std::string_view format, CalendarDate today);

// TRUNC(date, format): DD / DDD / J (the day), MM / MON / MONTH, YYYY / YEAR / YY / RRRR / RR;
// Oracle's other TRUNC formats (Q, IW, HH, ...) are "não suportado".
double trunc_date(double days, std::string_view format);

}  // namespace calha::dialect::oracle
