// The query keeps its SQL as lines and finds its parameters again whenever a line changes,
// keeping the values of names that remain; a statement runs only when every parameter has a value,
// so an unbound one fails with its name instead of reaching the database as NULL.
#include "data/query.h"

#include "core/text.h"
#include "data/database_error.h"
#include "data/dialect/translator.h"

namespace calha {

Query::Query(Connection& connection, std::vector<std::string> lines) : connection_(&connection) {
  set_sql(std::move(lines));
}

void Query::set_sql(std::vector<std::string> lines) {
  lines_ = std::move(lines);
  find_params();
}

void Query::set_line(std::size_t index, std::string text) {
  if (index >= lines_.size())
    throw DatabaseError("A linha " + std::to_string(index) + " do SQL não existe.");
  lines_[index] = std::move(text);
  find_params();
}

std::string Query::text() const {
  std::string out;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (i) out += '\n';
    out += lines_[i];
  }
  return out;
}

void Query::find_params() {
  std::vector<std::pair<std::string, Value>> found;
  for (const std::string& name : dialect::find_parameters(text())) {
    Value value;
    for (const auto& [old_name, old_value] : params_)
      if (iequals_ascii(old_name, name)) value = old_value;
    found.emplace_back(name, std::move(value));
  }
  params_ = std::move(found);
}

Value& Query::param(std::string_view name) {
  for (auto& [param_name, value] : params_)
    if (iequals_ascii(param_name, name)) return value;
  throw DatabaseError("O parâmetro '" + excerpt(name) + "' não existe na instrução.");
}

std::vector<std::string> Query::param_names() const {
  std::vector<std::string> names;
  for (const auto& entry : params_) names.push_back(entry.first);
  return names;
}

NamedValues Query::bound_values() const {
  for (const auto& [name, value] : params_)
    if (value.is_empty()) throw DatabaseError("O parâmetro '" + excerpt(name) + "' não tem valor.");
  return params_;
}

std::int64_t Query::exec() {
  const NamedValues values = bound_values();
  return connection_->session().execute(text(), values);
}

bool Query::returns_rows() { return connection_->session().returns_rows(text()); }

DataSet Query::open() {
  const NamedValues values = bound_values();
  return DataSet(connection_->session().query(text(), values));
}

}  // namespace calha
