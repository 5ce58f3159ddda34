// The cached client data set: every row of a result, fetched whole, with a cursor that moves
// first/next/prior/last, finds a row by a field value and returns to a remembered row. Rows can
// be edited in the cache; nothing is ever written back to the database.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "data/result_set.h"

namespace calha {

class DataSet {
 public:
  using Bookmark = std::size_t;

  DataSet() = default;
  explicit DataSet(ResultSet result);

  bool active() const { return active_; }
  void close();

  std::size_t field_count() const { return result_.columns.size(); }
  const Column& column(std::size_t index) const;
  // Position of the column with this name (case-insensitive), if any.
  std::optional<std::size_t> field_index(std::string_view name) const;
  // A field's provider flags and required flag; by name, an unknown field throws DatabaseError.
  FieldFlags& field_flags(std::size_t index);
  FieldFlags& field_flags(std::string_view name);

  std::size_t record_count() const { return result_.rows.size(); }
  bool empty() const { return result_.rows.empty(); }
  std::size_t rec_no() const { return current_; }  // 0-based

  void first();
  void next();   // past the last row: stays on it and sets eof
  void prior();  // before the first row: stays on it and sets bof
  void last();
  bool eof() const { return eof_; }
  bool bof() const { return bof_; }

  // The current row's value; throws DatabaseError for an unknown field or an empty data set.
  const Value& field(std::string_view name) const;
  const Value& field(std::size_t index) const;
  // A record's value without moving the cursor (the current record's pending edit included), for
  // a reader that walks every record or a view that draws many at once; throws DatabaseError out
  // of range.
  const Value& value(std::size_t record, std::size_t index) const;

  // Moves to the first row whose field equals the value (numbers by value whatever their width,
  // texts exactly, nulls with nulls). Answers whether one was found; otherwise stays put.
  bool locate(std::string_view name, const Value& value);

  Bookmark bookmark() const { return current_; }
  void go_to(Bookmark bookmark);

  // Cached edits: edit() starts, set_field() changes the pending row, post() keeps it, cancel()
  // drops it. Moving the cursor posts a pending edit, as the client data set does.
  void edit();
  void set_field(std::string_view name, Value value);
  void post();
  void cancel();
  bool editing() const { return pending_.has_value(); }

 private:
  std::size_t index_of(std::string_view name) const;
  void require_row() const;

  ResultSet result_;
  bool active_ = false;
  std::size_t current_ = 0;
  bool eof_ = true;
  bool bof_ = true;
  std::optional<std::vector<Value>> pending_;
};

// Whether locate() takes a field holding `a` for the value `b`: numbers by value whatever their
// width, texts exactly, nulls with nulls.
bool values_match(const Value& a, const Value& b);

}  // namespace calha
