// The numeric edit's value and its two text forms. The value is never kept apart from the text: it
// is read from whatever the box holds (typed or pasted), so reading takes the digits and the first
// decimal separator, skips everything else and never fails; a minus sign counts only in front.
#pragma once

#include <string>
#include <string_view>

#include "core/format_settings.h"

namespace calha {

// The text as a number. A text equal to the control's own name reads as 0. "-1.234,5" reads as
// -1234.5, "1,2,3" as 1.23, "5-" as 5, "--5" as -5 (Brazilian separators). Digits beyond what a
// double can hold read as the largest double.
double TextToValue(std::string_view text, std::string_view name, const FormatSettings& settings);

// The text while editing: exactly `decimals` decimals, no thousands separators.
std::string editing_format(double value, int decimals, const FormatSettings& settings);

// What the unfocused control shows when ShowSeparator is on: digit groups of three joined by the
// thousands separator.
std::string display_format(double value, int decimals, const FormatSettings& settings);

}  // namespace calha
