// The result columns Oracle would type DATE by their form alone. SQLite keeps a date as a day
// count with no type, and only declared column types carry the date kind to the driver, so a
// computed date needs telling: SYSDATE, DATE / TIMESTAMP literals, TO_DATE, TRUNC / ROUND of such
// a date, NVL / COALESCE / CASE whose every result is one or NULL, DECODE whose first result is
// one and the others one or NULL, and such a column of a derived or WITH table read by name or
// through a star. Nothing else is guessed at.
#pragma once

#include <string>
#include <vector>

#include "data/dialect/ast.h"
#include "data/dialect/lexer.h"

namespace calha::dialect {

// The names of the query's own result columns that are dates by their form, in order.
// tokens: those the query was parsed from.
std::vector<std::string> date_columns(const Query& query, const std::vector<Token>& tokens);

}  // namespace calha::dialect
