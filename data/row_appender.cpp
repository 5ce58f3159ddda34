// Appends a result's rows and repairs invalid UTF-8 on the way in; each column remembers the last
// text it took, so a repeated text costs a comparison and a shared value instead of a new string.
#include "data/row_appender.h"

#include <string>

#include "core/text.h"

namespace calha {

RowAppender::RowAppender(ResultSet& result) : result_(result), above_(result.columns.size()) {}

std::vector<Value>& RowAppender::new_row() {
  std::vector<Value>& row = result_.rows.emplace_back();
  row.reserve(result_.columns.size());
  return row;
}

Value RowAppender::text(std::size_t column, std::string_view bytes) {
  std::string_view utf8 = bytes.substr(0, bytes.find('\0'));
  std::string repaired;
  if (!is_valid_utf8(utf8)) utf8 = repaired = valid_utf8(utf8);
  Value& above = above_[column];
  if (above.is_empty() || above.text_view() != utf8) above = Value::wide_text(utf8);
  return above;
}

}  // namespace calha
