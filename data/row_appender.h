// How a driver fills a result: once, row by row, straight into the result it hands to the data
// set. A text equal to the text above it in its column shares that one's storage: a report repeats
// the lot's farm, rancher and destination and the line's texts on every row of a lot.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "data/result_set.h"

namespace calha {

class RowAppender {
 public:
  // The result's columns must be set; rows are appended after any it holds.
  explicit RowAppender(ResultSet& result);

  // A new last row with room for every column; the driver appends its cells in column order.
  std::vector<Value>& new_row();
  // A 16-bit text cell of the column (Oracle's VARCHAR2 as the drivers deliver it), from the
  // bytes a driver read, which every driver hands over here so that hostile text reads alike
  // through all of them: the text ends at its first NUL (the SQLite ODBC driver hands texts over
  // as C text, so nothing after one reaches the library through it), and malformed UTF-8 is
  // repaired (valid_utf8).
  Value text(std::size_t column, std::string_view bytes);

 private:
  ResultSet& result_;
  std::vector<Value> above_;  // each column's last text
};

}  // namespace calha
