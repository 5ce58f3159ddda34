// Tokenize, parse, write: the three stages share the token list, so parameters, column names
// and refusals all come from the same reading of the text.
#include "data/dialect/translator.h"

#include <algorithm>

#include "data/dialect/date_forms.h"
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

// The writer numbers its markers (?N stands for parameters[N-1]); drivers get plain ? markers and
// bind one value per marker, because not every SQLite driver reads numbered ones (the SQLite ODBC
// driver counts plain ? itself). Quoted names and strings are copied as they stand.
void use_plain_markers(Translation& t) {
  const std::string& in = t.sql;
  std::string out;
  out.reserve(in.size());
  for (std::size_t i = 0; i < in.size();) {
    const char c = in[i];
    if (c == '\'' || c == '"') {
      std::size_t end = i + 1;
      while (end < in.size() && !(in[end] == c && (end + 1 == in.size() || in[end + 1] != c)))
        end += in[end] == c ? 2 : 1;
      out.append(in, i, end + 1 - i);
      i = end + 1;
    } else if (c == '?') {
      std::size_t number = 0;
      for (++i; i < in.size() && in[i] >= '0' && in[i] <= '9'; ++i)
        number = number * 10 + static_cast<std::size_t>(in[i] - '0');
      t.markers.push_back(t.parameters.at(number - 1));
      out += '?';
    } else {
      out += c;
      ++i;
    }
  }
  t.sql = std::move(out);
}

}  // namespace

Translation translate(std::string_view oracle_sql) {
  const std::vector<Token> tokens = tokenize(oracle_sql);
  const Statement statement = parse(tokens, oracle_sql);
  Translation t;
  t.parameters = parameters_of(tokens);
  DateForms dates = date_forms(statement, tokens);
  SqliteText text = write_sqlite(statement, tokens, t.parameters, dates.expressions);
  t.sql = std::move(text.sql);
  t.parameter_columns = std::move(text.parameter_columns);
  use_plain_markers(t);
  t.returns_rows = statement.kind == Statement::Kind::Query;
  t.date_columns = std::move(dates.columns);
  return t;
}

std::vector<std::string> find_parameters(std::string_view oracle_sql) {
  return parameters_of(tokenize(oracle_sql));
}

PositionalSql positional_sql(std::string_view oracle_sql) {
  PositionalSql out;
  std::size_t copied = 0;
  for (const Token& t : tokenize(oracle_sql)) {
    if (t.kind != TokenKind::Parameter) continue;
    out.sql.append(oracle_sql.substr(copied, t.offset - copied));
    out.sql += '?';
    out.markers.push_back(t.value);
    copied = t.offset + t.raw.size();
  }
  out.sql.append(oracle_sql.substr(copied));
  return out;
}

}  // namespace calha::dialect
