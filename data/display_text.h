// A field value as a data grid shows it: the value's own text, with the regional decimal and date
// separators where it is a number or a date, nothing for a null, and a marker for binary content.
#pragma once

#include <string>

#include "core/format_settings.h"
#include "core/value.h"

namespace calha {

std::string display_text(const Value& value,
                         const FormatSettings& settings = FormatSettings::process());

}  // namespace calha
