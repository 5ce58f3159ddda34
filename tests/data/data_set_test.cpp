// The cached data set over a small in-memory result of three lots (one with a NULL): navigation
// and its BOF/EOF flags, fields by name and position, locate, bookmarks, edits that stay in the
// cache and the fields' starting flags.
#include "data/data_set.h"

#include <gtest/gtest.h>

#include "data/database_error.h"

namespace calha {
namespace {

// Builds the three-row fixture. SEQUENCIA holds 0, 1 and 2, and the second column is NULL on the
// last row. With this one shape the tests can reach the first, middle, last and NULL cases.
DataSet lots() {
  ResultSet r;
  r.columns = {{"SEQUENCIA", Value::Kind::Int16}, {"PROPRIEDADE_RURAL", Value::Kind::WideText}};
  r.rows = {{Value::int16(0), Value::wide_text("< Todos >")},
            {Value::int16(1), Value::wide_text("( 1 )Ana - Faz. Boa Vista")},
            {Value::int16(2), Value::null()}};
  return DataSet(std::move(r));
}

// Walks the rows forward with first/next until eof, then back with prior. The lowercase
// "sequencia" finds SEQUENCIA, so field names match without case. After the loop eof is set while
// the cursor is still on row 2, so one prior clears eof and lands on row 1. Two more priors go
// from row 1 to row 0 and set bof.
TEST(DataSet, NavigatesLikeTheClientDataSet) {
  DataSet d = lots();
  EXPECT_TRUE(d.active());
  EXPECT_EQ(d.record_count(), 3u);
  EXPECT_TRUE(d.bof());
  EXPECT_FALSE(d.eof());
  std::vector<std::int64_t> seen;
  for (d.first(); !d.eof(); d.next()) seen.push_back(d.field("sequencia").as_int64());
  EXPECT_EQ(seen, (std::vector<std::int64_t>{0, 1, 2}));
  EXPECT_EQ(d.rec_no(), 2u);  // stays on the last row
  d.prior();
  EXPECT_FALSE(d.eof());
  EXPECT_EQ(d.field(0).as_int64(), 1);
  d.prior();
  d.prior();
  EXPECT_TRUE(d.bof());
  EXPECT_EQ(d.rec_no(), 0u);
  d.last();
  EXPECT_TRUE(d.field("PROPRIEDADE_RURAL").is_null());
}

// With a column but no rows, bof and eof both start true and next leaves eof set. Reading a field
// throws DatabaseError because there is no current record, while locate simply reports false.
TEST(DataSet, EmptyResult) {
  ResultSet r;
  r.columns = {{"X", Value::Kind::Int32}};
  DataSet d(std::move(r));
  EXPECT_TRUE(d.eof());
  EXPECT_TRUE(d.bof());
  d.next();
  EXPECT_TRUE(d.eof());
  EXPECT_THROW(d.field("X"), DatabaseError);
  EXPECT_FALSE(d.locate("X", Value::int32(1)));
}

// field_index returns an empty optional for an unknown name. field throws DatabaseError for an
// unknown name or for position 5, which is past the two columns.
TEST(DataSet, FieldsByNameAndPosition) {
  DataSet d = lots();
  EXPECT_EQ(d.field_index("propriedade_rural"), 1u);
  EXPECT_FALSE(d.field_index("NOPE").has_value());
  EXPECT_EQ(d.column(0).kind, Value::Kind::Int16);
  EXPECT_THROW(d.field("NOPE"), DatabaseError);
  EXPECT_THROW(d.field(5), DatabaseError);
}

// value(row, column) reads any cached row and leaves rec_no at 1. Once the current record is in
// edit, its row reads back the pending 9 instead of the cached 1. Row 3 and column 2 are each one
// past the end and throw.
TEST(DataSet, ReadsAnyRecordWithoutMovingTheCursor) {
  DataSet d = lots();
  d.go_to(1);
  EXPECT_EQ(d.value(2, 0).as_int64(), 2);
  EXPECT_EQ(d.value(0, 1).as_text(), "< Todos >");
  EXPECT_EQ(d.rec_no(), 1u);
  d.edit();
  d.set_field("SEQUENCIA", Value::int16(9));
  EXPECT_EQ(d.value(1, 0).as_int64(), 9);  // the pending edit of the current record
  EXPECT_TRUE(d.editing());
  EXPECT_THROW(d.value(3, 0), DatabaseError);
  EXPECT_THROW(d.value(0, 2), DatabaseError);
}

TEST(DataSet, LocateComparesNumbersByValueWhateverTheirWidth) {
  DataSet d = lots();
  struct Case {
    Value value;
    bool found;
    std::size_t row;
  };
  // Cases run in order against one cursor, so a miss must leave rec_no where the last hit put it.
  // The int32 2 finds row 2 and the float64 1.0 moves to row 1. The int64 7 misses and stays on 1,
  // the ansi text "1" finds row 1 again, and 1.5 misses and stays on 1.
  const Case cases[] = {
      {Value::int32(2), true, 2},      {Value::float64(1.0), true, 1},
      {Value::int64(7), false, 1},     {Value::ansi_text("1"), true, 1},
      {Value::float64(1.5), false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.as_text());
    EXPECT_EQ(d.locate("SEQUENCIA", c.value), c.found);
    EXPECT_EQ(d.rec_no(), c.row);
  }
  // NULL is found by locate on row 2, so here NULL matches NULL.
  EXPECT_TRUE(d.locate("PROPRIEDADE_RURAL", Value::null()));
  EXPECT_EQ(d.rec_no(), 2u);
}

// go_to takes both the bookmark and a plain index (row 1 in the previous test). An index past the
// three rows, such as 99, throws.
TEST(DataSet, BookmarksReturnToARememberedRow) {
  DataSet d = lots();
  d.next();
  const auto mark = d.bookmark();
  d.last();
  d.go_to(mark);
  EXPECT_EQ(d.field("SEQUENCIA").as_int64(), 1);
  EXPECT_THROW(d.go_to(99), DatabaseError);
}

// set_field throws unless edit was called, and cancel restores the cached 1. After a second edit,
// next posts the pending value, so prior comes back to a record showing 9 that is no longer in
// edit.
TEST(DataSet, EditsStayInTheCache) {
  DataSet d = lots();
  d.next();
  EXPECT_THROW(d.set_field("SEQUENCIA", Value::int16(9)), DatabaseError);  // not editing
  d.edit();
  d.set_field("SEQUENCIA", Value::int16(9));
  EXPECT_EQ(d.field("SEQUENCIA").as_int64(), 9);
  d.cancel();
  EXPECT_EQ(d.field("SEQUENCIA").as_int64(), 1);
  d.edit();
  d.set_field("SEQUENCIA", Value::int16(9));
  d.next();  // moving posts
  d.prior();
  EXPECT_FALSE(d.editing());
  EXPECT_EQ(d.field("SEQUENCIA").as_int64(), 9);
}

// Every field starts with the in-update and in-where provider flags and is not required.
// field_flags returns a reference, so assigning through it changes what column() reports. Position
// 2 throws just as an unknown name does.
TEST(DataSet, FieldsStartWrittenByUpdatesAndInTheWhereClause) {
  DataSet d = lots();
  EXPECT_EQ(d.field_flags("sequencia").provider, (ProviderFlags{pfInUpdate, pfInWhere}));
  EXPECT_FALSE(d.field_flags(1).required);
  d.field_flags(1) = {ProviderFlags{pfInKey}, true};
  EXPECT_EQ(d.column(1).flags.provider, ProviderFlags{pfInKey});
  EXPECT_TRUE(d.column(1).flags.required);
  EXPECT_THROW(d.field_flags("NOPE"), DatabaseError);
  EXPECT_THROW(d.field_flags(2), DatabaseError);
}

}  // namespace
}  // namespace calha
