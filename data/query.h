// A query or statement on a connection: its SQL as a list of lines (line breaks are part of the
// text, so a "--" comment ends at its line and marker lines can be rewritten one by one), named
// parameters found in the text, `exec` for statements and `open` for queries, whose whole result
// comes back as a cached data set.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "data/connection.h"
#include "data/data_set.h"

namespace calha {

class Query {
 public:
  explicit Query(Connection& connection) : connection_(&connection) {}
  Query(Connection& connection, std::vector<std::string> lines);

  const std::vector<std::string>& sql() const { return lines_; }
  // Replacing the text finds its parameters again; values already set for a name are kept.
  void set_sql(std::vector<std::string> lines);
  void set_line(std::size_t index, std::string text);
  std::string text() const;  // the lines joined with line feeds

  // The parameter of that name (any letter case); throws DatabaseError when the text has none.
  Value& param(std::string_view name);
  std::vector<std::string> param_names() const;

  std::int64_t exec();  // answers the number of rows changed
  DataSet open();
  // Whether the text is a query, as the connection's back end reads it (opening the connection
  // when it is closed); runs nothing.
  bool returns_rows();

 private:
  void find_params();
  NamedValues bound_values() const;

  Connection* connection_;
  std::vector<std::string> lines_;
  std::vector<std::pair<std::string, Value>> params_;
};

}  // namespace calha
