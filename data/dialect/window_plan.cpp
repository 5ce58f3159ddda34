// The planner that decides when a SELECT's window aggregates can become grouped joins: every
// window call must be a plain aggregate over plain partition keys, with no ORDER BY or frame,
// and anything else leaves the SELECT as written, since a wrong plan would change a total.
#include "data/dialect/window_plan.h"

#include <algorithm>

#include "data/dialect/column_name.h"
#include "data/dialect/oracle_functions.h"

namespace calha::dialect {
namespace {

bool plain(const Expr& e) {
  if (e.query || e.over) return false;
  for (const ExprPtr& a : e.args)
    if (a && !plain(*a)) return false;
  return true;
}

bool aggregate(const Expr& e) {
  if (e.kind != ExprKind::Call || e.chain.size() != 1) return false;
  const OracleFunction* f = find_oracle_function(e.chain[0].text);
  return f && f->form == FunctionForm::Aggregate;
}

bool groupable(const Expr& call) {
  const Window& w = *call.over;
  if (!w.order.empty() || w.frame || !aggregate(call)) return false;
  for (const ExprPtr& p : w.partition)
    if (!plain(*p)) return false;
  for (const ExprPtr& a : call.args)
    if (!plain(*a)) return false;
  return true;
}

// Gathers the window calls of an expression at this SELECT's level (not inside its subqueries);
// false when one cannot be a grouped join.
bool gather(const Expr& e, std::vector<const Expr*>& calls) {
  if (e.over) {
    if (!groupable(e)) return false;
    calls.push_back(&e);
    return true;
  }
  if (aggregate(e)) return false;  // an aggregate without OVER makes the SELECT a grouping one
  for (const ExprPtr& a : e.args)
    if (a && !gather(*a, calls)) return false;
  return true;
}

bool has_star(const SelectCore& core) {
  return std::any_of(core.items.begin(), core.items.end(),
                     [](const SelectItem& i) { return !i.expr; });
}

// A SELECT over one derived table whose windows can all be grouped joins.
bool windowed_core(const SelectCore& core, std::vector<const Expr*>& calls) {
  if (core.from.size() != 1 || !core.from[0].subquery || core.where || !core.group_by.empty() ||
      core.having)
    return false;
  for (const SelectItem& item : core.items) {
    if (!item.expr && item.star_qualifier.empty()) return false;
    if (item.expr && !gather(*item.expr, calls)) return false;
  }
  return true;
}

// A derived table that can be a level below another: its rows are its source's rows, one for one.
const SelectCore* lower_level(const Query& q, std::vector<const Expr*>& calls) {
  if (!q.with.empty() || q.terms.size() != 1 || !q.terms[0].core || !q.order_by.empty())
    return nullptr;
  const SelectCore& core = *q.terms[0].core;
  if (core.distinct || !windowed_core(core, calls) || calls.empty()) return nullptr;
  return &core;
}

// An ORDER BY name that is one of the SELECT's own columns stays a name of the result.
bool result_column(const Expr& e, const SelectCore& core, const std::vector<Token>& tokens) {
  return e.kind == ExprKind::Name && e.chain.size() == 1 &&
         std::any_of(core.items.begin(), core.items.end(), [&](const SelectItem& i) {
           return i.expr && item_column_name(i, tokens) == e.chain[0].text;
         });
}

// Every name `reader` reads from its derived table (`lower`) is a column of it, and `reader`
// holds no subquery, whose names could not be told apart.
bool reads_only_columns(const Expr& e, const SelectCore& reader, const SelectCore& lower,
                        const std::vector<Token>& tokens) {
  if (e.query) return false;
  if (e.kind == ExprKind::Name && reads_source(reader, e) &&
      !column_item(lower, e.chain.back(), tokens) && !has_star(lower))
    return false;
  for (const ExprPtr& a : e.args)
    if (a && !reads_only_columns(*a, reader, lower, tokens)) return false;
  if (e.over) {
    for (const ExprPtr& p : e.over->partition)
      if (!reads_only_columns(*p, reader, lower, tokens)) return false;
  }
  return true;
}

bool flattens_onto(const Query* top, const SelectCore& reader, const SelectCore& lower,
                   const std::vector<Token>& tokens) {
  for (const SelectItem& item : reader.items)
    if (item.expr && !reads_only_columns(*item.expr, reader, lower, tokens)) return false;
  if (top)
    for (const OrderItem& o : top->order_by)
      if (!result_column(*o.expr, reader, tokens) &&
          !reads_only_columns(*o.expr, reader, lower, tokens))
        return false;
  return true;
}

}  // namespace

std::string item_column_name(const SelectItem& item, const std::vector<Token>& tokens) {
  if (item.alias) return item.alias->text;
  if (item.expr->kind == ExprKind::Name && item.expr->chain.size() <= 2)
    return item.expr->chain.back().text;
  return expression_column_name(*item.expr, tokens);
}

const SelectItem* column_item(const SelectCore& level, const Name& column,
                              const std::vector<Token>& tokens) {
  for (const SelectItem& item : level.items)
    if (item.expr && item_column_name(item, tokens) == column.text) return &item;
  return nullptr;
}

bool reads_source(const SelectCore& reader, const Expr& name) {
  if (name.kind != ExprKind::Name) return false;
  if (name.chain.size() == 1) {
    const Name& n = name.chain[0];
    return n.quoted || (n.text != "USER" && n.text != "SYSDATE" && n.text != "ROWID");
  }
  const std::optional<Name>& alias = reader.from[0].alias;
  return name.chain.size() == 2 && alias && name.chain[0] == *alias;
}

WindowPlan plan_windows(const Query& query, const std::vector<Token>& tokens) {
  if (!query.with.empty() || query.terms.size() != 1 || !query.terms[0].core) return {};
  WindowLevel top{query.terms[0].core.get(), {}};
  if (!windowed_core(*top.core, top.calls) || top.calls.empty()) return {};
  std::vector<const Expr*> ordered;
  for (const OrderItem& o : query.order_by)
    if (!gather(*o.expr, ordered) || !ordered.empty()) return {};

  WindowPlan plan;
  plan.levels.push_back(std::move(top));
  for (;;) {
    const SelectCore& reader = *plan.levels.back().core;
    WindowLevel lower;
    lower.core = lower_level(*reader.from[0].subquery, lower.calls);
    if (!lower.core ||
        !flattens_onto(plan.levels.size() == 1 ? &query : nullptr, reader, *lower.core, tokens))
      break;
    plan.levels.push_back(std::move(lower));
  }
  std::reverse(plan.levels.begin(), plan.levels.end());
  return plan;
}

}  // namespace calha::dialect
