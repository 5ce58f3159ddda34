// The data set's cursor over rows already in memory: moves only change an index and the BOF/EOF
// flags, and every move posts a pending edit first, so an edited row is never silently lost.
// values_match compares the way a locate does: numbers and dates by value, texts by their bytes.
#include "data/data_set.h"

#include "core/text.h"
#include "data/database_error.h"

namespace calha {

// Null and Empty match each other and nothing else. Numbers, dates and Booleans compare as
// doubles, so int16(5) matches float64(5.0) and true matches 1. Two texts compare bytes. A text
// and another kind compare through as_text, so int32(42) matches "42", while an array, which has
// no text, matches nothing.
bool values_match(const Value& a, const Value& b) {
  if (a.is_null() || b.is_null()) return a.is_null() && b.is_null();
  const auto numeric = [](const Value& v) {
    return v.is_number() || v.kind() == Value::Kind::DateTime || v.kind() == Value::Kind::Boolean;
  };
  if (numeric(a) && numeric(b)) return a.as_double() == b.as_double();
  if (a.is_text() && b.is_text()) return a.text_view() == b.text_view();
  if (a.is_text() || b.is_text()) {
    try {
      return a.as_text() == b.as_text();
    } catch (const std::invalid_argument&) {
      return false;
    }
  }
  return a == b;
}

// Starts at the first row with bof set; eof is set only when there are no rows.
DataSet::DataSet(ResultSet result) : result_(std::move(result)), active_(true) { first(); }

// Drops the rows and any pending edit; afterwards the flags read as an empty set.
void DataSet::close() {
  result_ = {};
  active_ = false;
  pending_.reset();
  current_ = 0;
  eof_ = bof_ = true;
}

const Column& DataSet::column(std::size_t index) const {
  if (index >= result_.columns.size())
    throw DatabaseError("field index " + std::to_string(index) + " out of range");
  return result_.columns[index];
}

std::optional<std::size_t> DataSet::field_index(std::string_view name) const {
  for (std::size_t i = 0; i < result_.columns.size(); ++i)
    if (iequals_ascii(result_.columns[i].name, name)) return i;
  return std::nullopt;
}

FieldFlags& DataSet::field_flags(std::size_t index) {
  if (index >= result_.columns.size())
    throw DatabaseError("field index " + std::to_string(index) + " out of range");
  return result_.columns[index].flags;
}

FieldFlags& DataSet::field_flags(std::string_view name) { return field_flags(index_of(name)); }

std::size_t DataSet::index_of(std::string_view name) const {
  if (const auto i = field_index(name)) return *i;
  throw DatabaseError("field '" + std::string(name) + "' not found");
}

void DataSet::require_row() const {
  if (result_.rows.empty()) throw DatabaseError("the data set has no current row");
}

void DataSet::first() {
  post();
  current_ = 0;
  eof_ = result_.rows.empty();
  bof_ = true;
}

void DataSet::last() {
  post();
  current_ = result_.rows.empty() ? 0 : result_.rows.size() - 1;
  eof_ = true;
  bof_ = result_.rows.empty();
}

// At the last row, next stays there and only sets eof; bof clears on any next, even in an empty
// set.
void DataSet::next() {
  post();
  bof_ = false;
  if (current_ + 1 < result_.rows.size()) {
    ++current_;
    eof_ = false;
  } else {
    eof_ = true;
  }
}

// At row 0, prior stays there and sets bof; an empty set keeps eof set.
void DataSet::prior() {
  post();
  eof_ = false;
  if (current_ > 0) {
    --current_;
    bof_ = false;
  } else {
    bof_ = true;
  }
  if (result_.rows.empty()) eof_ = true;
}

const Value& DataSet::field(std::size_t index) const {
  require_row();
  return value(current_, index);
}

const Value& DataSet::value(std::size_t record, std::size_t index) const {
  if (record >= result_.rows.size())
    throw DatabaseError("record " + std::to_string(record) + " out of range");
  // While an edit is open, the current row reads from the pending copy, so set_field changes show
  // before post.
  const auto& row = pending_ && record == current_ ? *pending_ : result_.rows[record];
  if (index >= row.size())
    throw DatabaseError("field index " + std::to_string(index) + " out of range");
  return row[index];
}

const Value& DataSet::field(std::string_view name) const { return field(index_of(name)); }

bool DataSet::locate(std::string_view name, const Value& value) {
  const std::size_t column = index_of(name);
  for (std::size_t i = 0; i < result_.rows.size(); ++i) {
    // Compares the stored rows, not the pending copy, and posts only on a match, so a failed
    // locate leaves an edit open and the cursor unmoved.
    if (values_match(result_.rows[i][column], value)) {
      post();
      current_ = i;
      eof_ = bof_ = false;
      return true;
    }
  }
  return false;
}

void DataSet::go_to(Bookmark bookmark) {
  // A bookmark is a row index, checked before post, so a bad one leaves any edit pending.
  if (bookmark >= result_.rows.size()) throw DatabaseError("bookmark not found");
  post();
  current_ = bookmark;
  eof_ = bof_ = false;
}

void DataSet::edit() {
  require_row();
  // The row is copied only once, so a second edit keeps the changes already made.
  if (!pending_) pending_ = result_.rows[current_];
}

void DataSet::set_field(std::string_view name, Value value) {
  const std::size_t column = index_of(name);
  if (!pending_) throw DatabaseError("the data set is not in edit mode");
  (*pending_)[column] = std::move(value);
}

void DataSet::post() {
  if (!pending_) return;
  // Writes back to current_, so every move must post before it changes the index.
  result_.rows[current_] = std::move(*pending_);
  pending_.reset();
}

void DataSet::cancel() { pending_.reset(); }

}  // namespace calha
