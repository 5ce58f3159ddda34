// Each top-level AND condition of the WHERE is sorted by the tables it names: a condition with
// (+) belongs to the ON of the table marked, and makes that table depend on the others it names.
// Items are then written in their own order, each optional one as soon as what it depends on is.
#include "data/dialect/outer_join_plan.h"

#include <algorithm>
#include <optional>
#include <string>

#include "data/dialect/unsupported.h"

namespace calha::dialect {
namespace {

[[noreturn]] void refuse(const std::string& what) {
  throw Unsupported("construção SQL não suportada: (+) " + what);
}

void conjuncts(const Expr& e, std::vector<const Expr*>& out) {
  if (e.kind == ExprKind::Binary && e.text == "AND") {
    conjuncts(*e.args[0], out);
    conjuncts(*e.args[1], out);
  } else {
    out.push_back(&e);
  }
}

bool is_pseudo_column(const Name& n) {
  return !n.quoted && (n.text == "USER" || n.text == "SYSDATE" || n.text == "ROWID");
}

// The names one condition reads: (+)-marked ones at this level, and the others (qualified ones
// also from within its subqueries, which may be correlated to this level's tables).
struct ConditionNames {
  std::vector<const Expr*> marked;
  std::vector<const Expr*> plain;
};

void collect(const Query& q, ConditionNames& names);

void collect(const Expr& e, bool in_subquery, bool under_or, ConditionNames& names) {
  if (e.kind == ExprKind::Name) {
    if (e.outer && !in_subquery) {
      if (under_or) refuse("numa condição sob OR ou NOT");
      names.marked.push_back(&e);
    } else if (!in_subquery || e.chain.size() > 1) {
      names.plain.push_back(&e);
    }
  }
  const bool branch = (e.kind == ExprKind::Binary && e.text == "OR") ||
                      (e.kind == ExprKind::Unary && e.text == "NOT");
  for (const auto& a : e.args) collect(*a, in_subquery, under_or || branch, names);
  if (e.over) {
    for (const auto& p : e.over->partition) collect(*p, in_subquery, under_or, names);
    for (const auto& o : e.over->order) collect(*o.expr, in_subquery, under_or, names);
  }
  if (e.query) collect(*e.query, names);
}

void collect(const SelectCore& c, ConditionNames& names) {
  for (const auto& i : c.items)
    if (i.expr) collect(*i.expr, true, false, names);
  for (const auto& f : c.from) {
    if (f.subquery) collect(*f.subquery, names);
    if (f.on) collect(*f.on, true, false, names);
  }
  if (c.where) collect(*c.where, true, false, names);
  for (const auto& g : c.group_by) collect(*g, true, false, names);
  if (c.having) collect(*c.having, true, false, names);
}

void collect(const Query& q, ConditionNames& names) {
  for (const auto& t : q.terms) {
    if (t.core) collect(*t.core, names);
    if (t.nested) collect(*t.nested, names);
  }
}

bool marker_at_this_level(const Expr& e) {
  if (e.kind == ExprKind::Name && e.outer) return true;
  for (const auto& a : e.args)
    if (marker_at_this_level(*a)) return true;
  return false;
}

}  // namespace

bool qualifier_names(const FromItem& item, std::span<const Name> qualifier) {
  if (qualifier.size() == 1) {
    if (item.alias) return *item.alias == qualifier[0];
    return !item.table.empty() && item.table.back() == qualifier[0];
  }
  return qualifier.size() == 2 && !item.alias && item.table.size() == 2 &&
         item.table[0] == qualifier[0] && item.table[1] == qualifier[1];
}

bool has_outer_marker(const Expr& where) { return marker_at_this_level(where); }

OuterJoinPlan plan_outer_joins(const SelectCore& core) {
  const std::size_t n = core.from.size();
  for (const auto& f : core.from)
    if (f.join != JoinKind::Comma) refuse("junto com a sintaxe JOIN");

  auto item_of = [&](const Expr& name) -> std::optional<std::size_t> {
    const std::span<const Name> qualifier(name.chain.data(), name.chain.size() - 1);
    if (qualifier.empty()) return std::nullopt;
    for (std::size_t i = 0; i < n; ++i)
      if (qualifier_names(core.from[i], qualifier)) return i;
    return std::nullopt;
  };

  std::vector<const Expr*> all;
  conjuncts(*core.where, all);
  std::vector<std::vector<std::size_t>> depends(n);
  std::vector<const Expr*> plain_conditions;
  std::vector<int> owner(all.size(), -1);

  for (std::size_t c = 0; c < all.size(); ++c) {
    ConditionNames names;
    collect(*all[c], false, false, names);
    if (names.marked.empty()) continue;
    std::optional<std::size_t> optional_item;
    for (const Expr* m : names.marked) {
      if (m->chain.size() == 1) refuse("numa coluna sem o nome da sua tabela");
      const auto i = item_of(*m);
      if (!i) refuse("numa coluna de uma tabela que não está neste FROM");
      if (optional_item && *optional_item != *i) refuse("em duas tabelas numa só condição");
      optional_item = i;
    }
    for (const Expr* p : names.plain) {
      if (p->chain.size() == 1) {
        if (is_pseudo_column(p->chain[0])) continue;
        refuse("condição que cita uma coluna sem o nome da sua tabela");
      }
      const auto i = item_of(*p);
      if (i && *i != *optional_item) depends[*optional_item].push_back(*i);
    }
    owner[c] = static_cast<int>(*optional_item);
  }

  OuterJoinPlan plan;
  plan.on.resize(n);
  // A (+) table that depends on nothing is an ordinary table: its conditions are filters.
  for (std::size_t c = 0; c < all.size(); ++c) {
    if (owner[c] >= 0 && !depends[static_cast<std::size_t>(owner[c])].empty())
      plan.on[static_cast<std::size_t>(owner[c])].push_back(all[c]);
    else
      plan.where.push_back(all[c]);
  }

  std::vector<bool> placed(n, false);
  while (plan.order.size() < n) {
    bool progress = false;
    for (std::size_t i = 0; i < n; ++i) {
      if (placed[i]) continue;
      const bool ready = std::all_of(depends[i].begin(), depends[i].end(),
                                     [&](std::size_t d) { return placed[d]; });
      if (!ready) continue;
      placed[i] = true;
      plan.order.push_back(i);
      progress = true;
      break;  // restart, so items keep their written order wherever they can
    }
    if (!progress) refuse("juntando duas tabelas uma à outra");
  }
  return plan;
}

}  // namespace calha::dialect
