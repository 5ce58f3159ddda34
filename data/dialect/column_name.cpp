// Built from the source tokens rather than from the parsed form, because Oracle names the column
// after the text as written (NVL ( 'a' , 'b' ) -> NVL('A','B')), parentheses and all, upper case
// with accented letters (SUBSTR('ação', 1) -> SUBSTR('AÇÃO',1)).
#include "data/dialect/column_name.h"

#include "core/text.h"

namespace calha::dialect {

std::string expression_column_name(const Expr& e, const std::vector<Token>& tokens) {
  std::string name;
  for (std::size_t i = e.first_token; i <= e.last_token; ++i) {
    const Token& t = tokens[i];
    if (t.kind == TokenKind::QuotedIdentifier) {
      name += t.raw;
      continue;
    }
    for (char ch : to_upper_latin(t.raw))
      if (ch != ' ' && ch != '\t' && ch != '\r' && ch != '\n') name += ch;
  }
  return name;
}

}  // namespace calha::dialect
