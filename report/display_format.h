// How a field's value becomes the text a report prints. General prints texts as they are, whole
// numbers without decimals, other numbers with up to 15 significant digits and the locale's
// decimal separator, and date-times as dd/mm/yyyy (with hh:mm:ss when there is a time). Date and
// DateTime print any date or number of days as dd/mm/yyyy or dd/mm/yyyy hh:mm. Null prints nothing.
#pragma once

#include <string>

#include "core/value.h"

namespace calha {

enum class DisplayFormat { General, Date, DateTime };

// Appends the value's printed text to `out`.
void append_display_text(std::string& out, const Value& value, DisplayFormat format);

}  // namespace calha
