// Window aggregates over a derived table, planned as grouped joins. SQLite computes each distinct
// window of a SELECT in a pass of its own that sorts and copies every column of every row, and a
// report's totals (counts per lot, per situation, over everything) then cost more than the rows
// themselves. An aggregate whose window is only a PARTITION BY is the same aggregate over the
// rows of its partition, so such a SELECT reads its derived table once, materialized, and joins
// each window's partitions grouped from it, matched with IS so that a NULL key is a partition too.
// Windowed SELECTs stacked on one another (totals of totals) are one level each over the same
// rows, so the stack is planned as one: the innermost derived table is the only one materialized.
#pragma once

#include <string>
#include <vector>

#include "data/dialect/ast.h"
#include "data/dialect/lexer.h"

namespace calha::dialect {

struct WindowLevel {
  const SelectCore* core = nullptr;
  std::vector<const Expr*> calls;  // the core's window aggregates, in written order
};

struct WindowPlan {
  // Innermost first: the first level reads the base (its derived table), each other one reads the
  // level before it. Empty: the query's windows are written as they stand.
  std::vector<WindowLevel> levels;

  const FromItem& base() const { return levels.front().core->from[0]; }
};

// Plans a query that is one SELECT reading one derived table (no WHERE, GROUP BY or HAVING, no
// bare *) whose every window function is an aggregate over a window of only a PARTITION BY
// without subqueries, and whose ORDER BY holds no window function. Its derived table joins the
// plan as a level of its own when it is such a SELECT too, with at least one window, without
// DISTINCT or ORDER BY, and every name the level above reads from it is one of its columns
// (the level above then holds no subquery). tokens: those the query was parsed from.
WindowPlan plan_windows(const Query& query, const std::vector<Token>& tokens);

// The name of the column a select item gives (its alias, the column it reads, else its text).
std::string item_column_name(const SelectItem& item, const std::vector<Token>& tokens);

// The item of a level that gives a column, or null when the column comes through the level's
// star (or the level has no such column).
const SelectItem* column_item(const SelectCore& level, const Name& column,
                              const std::vector<Token>& tokens);

// True when a name written in `reader` names a column of its derived table: unqualified (but for
// USER, SYSDATE and ROWID) or qualified by the derived table's alias.
bool reads_source(const SelectCore& reader, const Expr& name);

}  // namespace calha::dialect
