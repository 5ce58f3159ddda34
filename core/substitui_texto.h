// Marker substitution in one line of SQL text: every occurrence, left to right, exact case, and
// the replacement is never searched again. An empty text to find changes nothing.
#pragma once

#include <string>
#include <string_view>

namespace calha {

std::string SubstituiTexto(std::string_view text, std::string_view find,
                           std::string_view replacement);

}  // namespace calha
