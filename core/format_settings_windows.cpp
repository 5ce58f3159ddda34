// The user's regional settings, read from Windows: a separator the library cannot hold in one
// 8-bit character (none, or beyond ASCII) keeps the Brazilian default.
#include <windows.h>

#include "core/format_settings.h"

namespace calha {

FormatSettings FormatSettings::system() {
  FormatSettings s;
  wchar_t buf[8];
  const auto first_char = [&](LCTYPE type, char fallback) {
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, type, buf, 8) > 0 && buf[0] > 0 && buf[0] < 128)
      return static_cast<char>(buf[0]);
    return fallback;
  };
  s.decimal_separator = first_char(LOCALE_SDECIMAL, s.decimal_separator);
  s.thousand_separator = first_char(LOCALE_STHOUSAND, s.thousand_separator);
  s.date_separator = first_char(LOCALE_SDATE, s.date_separator);
  s.time_separator = first_char(LOCALE_STIME, s.time_separator);
  return s;
}

}  // namespace calha
