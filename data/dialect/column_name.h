// Oracle's name for a select item written without alias and not a plain column: the expression's
// text in upper case without blanks, quoted names as written. The writer names every column with
// it and the list of date columns names them alike, so the driver matches the two.
#pragma once

#include <string>
#include <vector>

#include "data/dialect/ast.h"
#include "data/dialect/lexer.h"

namespace calha::dialect {

// tokens: those the expression was parsed from.
std::string expression_column_name(const Expr& e, const std::vector<Token>& tokens);

}  // namespace calha::dialect
