// Oracle's (+) outer joins of one SELECT, planned as SQLite joins: which FROM items become
// LEFT JOINs, with every (+) condition of an optional item in its ON, and an order that puts each
// optional item after the items its conditions name. Conditions without (+) stay in WHERE.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "data/dialect/ast.h"

namespace calha::dialect {

struct OuterJoinPlan {
  std::vector<std::size_t> order;  // FROM item indexes, in the order to write them
  std::vector<std::vector<const Expr*>>
      on;                          // per FROM item: its ON conditions (LEFT JOIN when any)
  std::vector<const Expr*> where;  // conditions left in WHERE, in their written order
};

// True when the qualifier (alias, table or schema.table) names the FROM item.
bool qualifier_names(const FromItem& item, std::span<const Name> qualifier);

// True when the WHERE of this SELECT (not of its subqueries) holds a (+) marker.
bool has_outer_marker(const Expr& where);

// Throws Unsupported for (+) uses that have no LEFT JOIN equivalent: under OR or NOT, on two
// tables in one condition, two tables outer-joined to each other, mixed with ANSI joins.
OuterJoinPlan plan_outer_joins(const SelectCore& core);

}  // namespace calha::dialect
