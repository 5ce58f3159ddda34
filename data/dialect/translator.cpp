// Tokenize, parse, write: the three stages share the token list, so parameters, column names
// and refusals all come from the same reading of the text.
#include "data/dialect/translator.h"

#include <algorithm>

#include "data/dialect/date_columns.h"
#include "data/dialect/lexer.h"
#include "data/dialect/parser.h"
#include "data/dialect/sqlite_writer.h"

namespace calha::dialect {
namespace {

std::vector<std::string> parameters_of(const std::vector<Token>& tokens) {
  std::vector<std::string> names;
  for (const Token& t : tokens)
    if (t.kind == TokenKind::Parameter &&
        std::find(names.begin(), names.end(), t.value) == names.end())
      names.push_back(t.value);
  return names;
}

}  // namespace

Translation translate(std::string_view oracle_sql) {
  const std::vector<Token> tokens = tokenize(oracle_sql);
  const Statement statement = parse(tokens, oracle_sql);
  Translation t;
  t.parameters = parameters_of(tokens);
  SqliteText text = write_sqlite(statement, tokens, t.parameters);
  t.sql = std::move(text.sql);
  t.parameter_columns = std::move(text.parameter_columns);
  t.returns_rows = statement.kind == Statement::Kind::Query;
  if (t.returns_rows) t.date_columns = date_columns(*statement.query, tokens);
  return t;
}

std::vector<std::string> find_parameters(std::string_view oracle_sql) {
  return parameters_of(tokenize(oracle_sql));
}

}  // namespace calha::dialect
