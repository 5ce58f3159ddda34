// Window aggregates over a derived table, planned as grouped joins. SQLite computes each distinct
// window of a SELECT in a pass of its own that sorts and copies every column of every row, and a
// report's totals (counts per lot, per situation, over everything) then cost more than the rows
// themselves. An aggregate whose window is only a PARTITION BY is the same aggregate over the
// rows of its partition, so such a SELECT reads its derived table once, materialized, and joins
// each window's partitions grouped from it, matched with IS so that a NULL key is a partition too.
#pragma once

#include <vector>

#include "data/dialect/ast.h"

namespace calha::dialect {

struct WindowPlan {
  const SelectCore* core = nullptr;  // null: the query's windows are written as they stand
  std::vector<const Expr*> calls;    // the core's window aggregates, in written order
};

// Plans a query that is one SELECT reading one derived table (no WHERE, GROUP BY or HAVING, no
// bare *) whose every window function is an aggregate over a window of only a PARTITION BY
// without subqueries, and whose ORDER BY holds no window function.
WindowPlan plan_windows(const Query& query);

}  // namespace calha::dialect
