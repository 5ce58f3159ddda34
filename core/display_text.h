// A value as people read it, the same on the data grid, on the printed report and in the
// preview's page box: numbers as Oracle shows a NUMBER (15 significant digits, the regional
// decimal separator), date-times as dd/mm/yyyy with the time when there is one, nothing for a null.
#pragma once

#include <string>

#include "core/format_settings.h"
#include "core/value.h"

namespace calha {

// Whole kinds with every digit; other numbers as decimal_text() writes them, with the settings'
// decimal separator and no thousands; date-times with the settings' separators, hh:mm:ss only
// when the time is not midnight; texts as they are; "(BLOB)" and "(ARRAY)" for binary content.
void append_display_text(std::string& out, const Value& value,
                         const FormatSettings& settings = FormatSettings::process());

std::string display_text(const Value& value,
                         const FormatSettings& settings = FormatSettings::process());

}  // namespace calha
