// Each query level is read into its result columns (name, date or not) from the bottom up, so a
// derived table's dates reach the names and stars that read it. A star over a stored table adds
// columns unknown here; positions after it are unknown too, and count as no date.
#include "data/dialect/date_forms.h"

#include <optional>
#include <utility>

#include "data/dialect/column_name.h"

namespace calha::dialect {
namespace {

struct Column {
  std::string name;
  bool date = false;
  bool unknown = false;  // the columns of a stored table, through a star
};
using Columns = std::vector<Column>;

// A FROM item as the names of its select list see it.
struct Source {
  const Name* name = nullptr;      // alias or table name; none for a derived table without alias
  std::optional<Columns> columns;  // none for a stored table
};

const Column* find(const Columns& columns, const std::string& name) {
  for (const Column& c : columns)
    if (!c.unknown && c.name == name) return &c;
  return nullptr;
}

bool has_unknown(const Columns& columns) {
  for (const Column& c : columns)
    if (c.unknown) return true;
  return false;
}

// Oracle types a set operation's column alike in every member: one date makes it a date.
void merge(Columns& into, const Columns& other) {
  for (std::size_t i = 0; i < into.size() && i < other.size(); ++i) {
    if (into[i].unknown || other[i].unknown) return;
    into[i].date = into[i].date || other[i].date;
  }
}

// WITH W (A, B) AS (...): the listed names replace the query's own, position by position.
Columns renamed(const Columns& columns, const std::vector<Name>& names) {
  if (names.empty()) return columns;
  Columns out;
  bool known = true;
  for (std::size_t i = 0; i < names.size(); ++i) {
    known = known && i < columns.size() && !columns[i].unknown;
    out.push_back({names[i].text, known && columns[i].date});
  }
  return out;
}

class DateReader {
 public:
  DateReader(const std::vector<Token>& tokens, std::unordered_set<const Expr*>& dates)
      : tokens_(tokens), dates_(dates) {}

  Columns query(const Query& q) {
    const std::size_t outer_tables = with_.size();
    for (const CommonTable& ct : q.with)
      with_.emplace_back(&ct.name, renamed(query(*ct.query), ct.columns));
    Columns result = term(q.terms[0]);
    for (std::size_t i = 1; i < q.terms.size(); ++i) merge(result, term(q.terms[i]));
    for (const OrderItem& o : q.order_by) visit(o.expr.get());
    with_.resize(outer_tables);
    return result;
  }

  // Records e and every expression within it that is a date by its form, in the scopes in force;
  // its subqueries are read in their own.
  void visit(const Expr* e) {
    if (!e) return;
    if (is_date(*e)) dates_.insert(e);
    for (const ExprPtr& a : e->args) visit(a.get());
    if (e->over) {
      for (const ExprPtr& p : e->over->partition) visit(p.get());
      for (const OrderItem& o : e->over->order) visit(o.expr.get());
    }
    if (e->query) query(*e->query);
  }

 private:
  Columns term(const QueryTerm& t) { return t.core ? core(*t.core) : query(*t.nested); }

  Columns core(const SelectCore& c) {
    std::vector<Source> sources;
    for (const FromItem& item : c.from) sources.push_back(source(item));
    scopes_.push_back(&sources);
    for (const FromItem& item : c.from) visit(item.on.get());
    visit(c.where.get());
    for (const ExprPtr& g : c.group_by) visit(g.get());
    visit(c.having.get());
    Columns result;
    for (const SelectItem& item : c.items) {
      if (item.expr) {
        visit(item.expr.get());
        result.push_back(
            {item.alias ? item.alias->text : name_of(*item.expr), is_date(*item.expr)});
        continue;
      }
      const auto& q = item.star_qualifier;
      for (const Source& s : sources) {
        if (!q.empty() && !(s.name && *s.name == q.back())) continue;
        if (s.columns && q.size() < 2)
          result.insert(result.end(), s.columns->begin(), s.columns->end());
        else
          result.push_back({"", false, true});
      }
    }
    scopes_.pop_back();
    return result;
  }

  // A one-part name in FROM is a WITH table in scope before it is a stored one.
  Source source(const FromItem& item) {
    if (item.subquery) return {item.alias ? &*item.alias : nullptr, query(*item.subquery)};
    const Name* name = item.alias ? &*item.alias : &item.table.back();
    if (item.table.size() == 1)
      for (auto it = with_.rbegin(); it != with_.rend(); ++it)
        if (*it->first == item.table[0]) return {name, it->second};
    return {name, std::nullopt};
  }

  // A name of one or two parts is a column; three parts are never a derived table's column.
  std::string name_of(const Expr& e) const {
    return e.kind == ExprKind::Name ? e.chain.back().text : expression_column_name(e, tokens_);
  }

  bool is_date(const Expr& e) const {
    switch (e.kind) {
      case ExprKind::Date:
        return true;
      case ExprKind::Name:
        return names_a_date(e.chain);
      case ExprKind::Call:
        return call_is_date(e);
      case ExprKind::Case:
        return case_is_date(e);
      default:
        return false;
    }
  }

  // T.D reads the nearest source named T; D alone the nearest level that can hold it, a level
  // with a stored table possibly holding it there.
  bool names_a_date(const std::vector<Name>& chain) const {
    if (chain.size() == 1 && !chain[0].quoted && chain[0].text == "SYSDATE") return true;
    if (chain.size() > 2) return false;
    const std::string& column = chain.back().text;
    for (auto scope = scopes_.rbegin(); scope != scopes_.rend(); ++scope) {
      bool maybe_elsewhere = false;
      for (const Source& s : **scope) {
        if (chain.size() == 2) {
          if (!s.name || !(*s.name == chain[0])) continue;
          const Column* c = s.columns ? find(*s.columns, column) : nullptr;
          return c && c->date;
        }
        if (!s.columns) {
          maybe_elsewhere = true;
        } else if (const Column* c = find(*s.columns, column)) {
          return c->date;
        } else {
          maybe_elsewhere = maybe_elsewhere || has_unknown(*s.columns);
        }
      }
      if (maybe_elsewhere) return false;
    }
    return false;
  }

  bool call_is_date(const Expr& e) const {
    if (e.chain.size() != 1 || e.over) return false;
    const std::string& f = e.chain[0].text;
    const auto& a = e.args;
    if (f == "TO_DATE") return true;
    if (f == "TRUNC" || f == "ROUND") return !a.empty() && is_date(*a[0]);
    std::vector<const Expr*> results;
    if (f == "NVL" || f == "COALESCE") {
      for (const ExprPtr& arg : a) results.push_back(arg.get());
    } else if (f == "DECODE") {  // DECODE(e, s1, r1, ..., [default]) answers in r1's type
      if (a.size() < 3 || !is_date(*a[2])) return false;
      for (std::size_t i = 2; i < a.size(); i += 2) results.push_back(a[i].get());
      if (a.size() % 2 == 0) results.push_back(a.back().get());
    }
    return all_dates_or_null(results);
  }

  bool case_is_date(const Expr& e) const {
    std::vector<const Expr*> results;
    const std::size_t pairs_end = e.args.size() - (e.has_else ? 1 : 0);
    for (std::size_t i = e.has_operand ? 2 : 1; i < pairs_end; i += 2)
      results.push_back(e.args[i].get());
    if (e.has_else) results.push_back(e.args.back().get());
    return all_dates_or_null(results);
  }

  bool all_dates_or_null(const std::vector<const Expr*>& results) const {
    bool any = false;
    for (const Expr* r : results) {
      if (r->kind == ExprKind::Null) continue;
      if (!is_date(*r)) return false;
      any = true;
    }
    return any;
  }

  const std::vector<Token>& tokens_;
  std::unordered_set<const Expr*>& dates_;
  std::vector<std::pair<const Name*, Columns>> with_;  // WITH tables in scope, innermost last
  std::vector<const std::vector<Source>*> scopes_;     // FROM lists in scope, innermost last
};

}  // namespace

DateForms date_forms(const Statement& statement, const std::vector<Token>& tokens) {
  DateForms forms;
  DateReader reader(tokens, forms.expressions);
  if (statement.query) {
    const Columns columns = reader.query(*statement.query);
    if (statement.kind == Statement::Kind::Query)
      for (const Column& c : columns)
        if (c.date) forms.columns.push_back(c.name);
  }
  for (const ExprPtr& v : statement.values) reader.visit(v.get());
  for (const ExprPtr& call : statement.calls) reader.visit(call.get());
  reader.visit(statement.where.get());
  return forms;
}

}  // namespace calha::dialect
