// Recursive-descent parser of the Oracle subset the library runs: SELECT (WITH, set operators,
// (+) markers, analytic functions), INSERT, UPDATE, DELETE, BEGIN proc; END; and SET ROLE.
// Whatever lies outside is refused here, naming the construct, before anything is written.
#pragma once

#include <string_view>
#include <vector>

#include "data/dialect/ast.h"
#include "data/dialect/lexer.h"

namespace calha::dialect {

// tokens: tokenize(sql) of the same text. Throws Unsupported.
Statement parse(const std::vector<Token>& tokens, std::string_view sql);

}  // namespace calha::dialect
