// The result columns Oracle would type DATE by their form alone. SQLite keeps a date as a day
// count with no type, and only declared column types carry the date kind to the driver, so a
// computed date needs telling: SYSDATE, DATE / TIMESTAMP literals, TO_DATE, TRUNC / ROUND of such
// a date, NVL / COALESCE / CASE whose every result is one or NULL, DECODE whose first result is
// one and the others one or NULL, and such a column of a derived or WITH table read by name or
// through a star. Nothing else is guessed at. The same reading tells the writer which expressions
// of a statement are dates where Oracle would turn them into text (TO_CHAR(d), 'x' || d).
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "data/dialect/ast.h"
#include "data/dialect/lexer.h"

namespace calha::dialect {

struct DateForms {
  std::vector<std::string> columns;             // the query's own result columns, in order
  std::unordered_set<const Expr*> expressions;  // every expression of the statement, at any level
};

// What of the statement is a date by its form; columns only for a query. tokens: those the
// statement was parsed from.
DateForms date_forms(const Statement& statement, const std::vector<Token>& tokens);

}  // namespace calha::dialect
