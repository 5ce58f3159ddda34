// Marker substitution in a query's stored SQL: each line is rewritten on its own, so a marker
// split across two lines is not replaced. The query is neither opened nor closed.
#pragma once

#include <string_view>

#include "data/query.h"

namespace calha {

void SubstituiSQL(Query& query, std::string_view find, std::string_view replacement);

}  // namespace calha
