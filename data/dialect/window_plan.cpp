#include "data/dialect/window_plan.h"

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

}  // namespace

WindowPlan plan_windows(const Query& query) {
  if (!query.with.empty() || query.terms.size() != 1 || !query.terms[0].core) return {};
  const SelectCore& core = *query.terms[0].core;
  if (core.from.size() != 1 || !core.from[0].subquery || core.where || !core.group_by.empty() ||
      core.having)
    return {};
  WindowPlan plan;
  for (const SelectItem& item : core.items) {
    if (!item.expr && item.star_qualifier.empty()) return {};
    if (item.expr && !gather(*item.expr, plan.calls)) return {};
  }
  std::vector<const Expr*> ordered;
  for (const OrderItem& o : query.order_by)
    if (!gather(*o.expr, ordered) || !ordered.empty()) return {};
  if (plan.calls.empty()) return {};
  plan.core = &core;
  return plan;
}

}  // namespace calha::dialect
