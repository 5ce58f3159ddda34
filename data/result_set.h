// What a driver hands back for a query: every row, fetched whole, with each column's name and the
// kind its values take (the driver applies the connection's type-mapping rules).
#pragma once

#include <string>
#include <vector>

#include "core/value.h"
#include "data/field_flags.h"

namespace calha {

struct Column {
  std::string name;
  Value::Kind kind = Value::Kind::WideText;
  FieldFlags flags{};  // changed only by screens that write edits back
};

struct ResultSet {
  std::vector<Column> columns;
  std::vector<std::vector<Value>> rows;
};

}  // namespace calha
