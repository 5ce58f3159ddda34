// Marker substitution over a query's lines, through the same text substitution used for a single
// line; the lines are set back as a whole, so the query finds its parameters once, afterwards.
#include "session/substitui_sql.h"

#include "core/substitui_texto.h"

namespace calha {

void SubstituiSQL(Query& query, std::string_view find, std::string_view replacement) {
  std::vector<std::string> lines = query.sql();
  for (std::string& line : lines) line = SubstituiTexto(line, find, replacement);
  query.set_sql(std::move(lines));
}

}  // namespace calha
