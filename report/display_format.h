// How a field's value becomes the text a report prints. General prints what the grid shows of it
// (core/display_text.h): texts as they are, numbers as Oracle shows a NUMBER with the locale's
// decimal separator, date-times as dd/mm/yyyy with hh:mm:ss when there is a time. Date and
// DateTime print any date or number of days as dd/mm/yyyy or dd/mm/yyyy hh:mm. Null prints nothing.
#pragma once

#include <string>

#include "core/value.h"

namespace calha {

enum class DisplayFormat { General, Date, DateTime };

// Appends the value's printed text to `out`.
void append_display_text(std::string& out, const Value& value, DisplayFormat format);

}  // namespace calha
