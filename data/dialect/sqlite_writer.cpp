// Every compound expression is written inside its own parentheses, so SQLite's precedence (which
// differs from Oracle's for ||, NOT and comparisons) never decides anything. Names are resolved
// here against the FROM lists in scope: A.B.C is a column of an unaliased table A.B, else a
// package function.
#include "data/dialect/sqlite_writer.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>
#include <span>
#include <utility>

#include "core/text.h"
#include "data/dialect/column_name.h"
#include "data/dialect/oracle_date.h"
#include "data/dialect/oracle_functions.h"
#include "data/dialect/outer_join_plan.h"
#include "data/dialect/unsupported.h"
#include "data/dialect/window_plan.h"

namespace calha::dialect {
namespace {

[[noreturn]] void unsupported(const std::string& construct) {
  throw Unsupported("construção SQL não suportada: " + construct);
}

std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

std::string quoted(const Name& n) { return quoted(n.text); }

std::string string_literal(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') out += '\'';
    out += c;
  }
  out += '\'';
  return out;
}

// Oracle writes ".5" and "5."; SQLite wants a digit on both sides of the point.
std::string number_literal(std::string_view text) {
  std::string out;
  if (text.front() == '.') out += '0';
  for (std::size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    if (text[i] == '.' && (i + 1 == text.size() || text[i + 1] == 'e' || text[i + 1] == 'E'))
      out += '0';
  }
  return out;
}

// The shortest text that reads back as v, whatever the C locale's decimal point.
std::string real_literal(double v) {
  char buf[40];
  std::string out(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
  if (out.find_first_of(".e") == std::string::npos) out += ".0";
  return out;
}

bool plain_identifier(std::string_view s) {
  if (s.empty() || (s[0] >= '0' && s[0] <= '9')) return false;
  return std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// A name as the statement wrote it, for messages: quoted parts in quotes, a long one cut.
std::string written(std::span<const Name> chain) {
  std::string text;
  for (const Name& part : chain) {
    if (!text.empty()) text += '.';
    text += part.quoted ? quoted(part) : part.text;
  }
  return excerpt(text);
}

// A quoted name that Oracle reads as the same unquoted name: upper case, no blanks or symbols.
bool reads_as_unquoted(const Name& n) { return !n.quoted || plain_identifier(n.text); }

// S.P.F -> S__P__F, the name the SQLite back end registers a package or schema function under.
// SQLite finds functions without regard to case, so a quoted part Oracle would not match upper
// case ("torva") is refused, and so is the ORA_ prefix of the back end's own functions: only
// stored routines of a schema are reached this way, never SQLite's or the dialect's own.
std::string routine_name(std::span<const Name> chain, std::string_view kind) {
  std::string name;
  for (const Name& part : chain) {
    if (!reads_as_unquoted(part)) unsupported(std::string(kind) + " " + written(chain));
    if (!name.empty()) name += "__";
    name += part.text;
  }
  if (chain.size() < 2)
    unsupported(std::string(kind) + " " + written(chain) + " sem o seu esquema");
  if (name.rfind("ORA_", 0) == 0) unsupported(std::string(kind) + " " + written(chain));
  return plain_identifier(name) ? name : quoted(name);
}

bool is_dual(const FromItem& item) {
  if (item.table.empty() || item.table.back().quoted || item.table.back().text != "DUAL")
    return false;
  return item.table.size() == 1 || (!item.table[0].quoted && item.table[0].text == "SYS");
}

bool is_pseudo(const Name& n, std::string_view word) { return !n.quoted && n.text == word; }

class Writer {
 public:
  Writer(const std::vector<Token>& tokens, const std::vector<std::string>& parameters,
         const std::unordered_set<const Expr*>& dates)
      : tokens_(tokens), parameters_(parameters), dates_(dates) {}

  std::string statement(const Statement& s) {
    switch (s.kind) {
      case Statement::Kind::Query:
        query(*s.query);
        break;
      case Statement::Kind::Insert:
        insert(s);
        break;
      case Statement::Kind::Update:
        update(s);
        break;
      case Statement::Kind::Delete:
        remove(s);
        break;
      case Statement::Kind::Block:
        block(s);
        break;
      case Statement::Kind::SetRole:
        out_ += "SELECT ORA_SET_ROLE(" + string_literal(s.role) + ", " +
                (s.password ? string_literal(*s.password) : std::string("NULL")) + ")";
        break;
    }
    return std::move(out_);
  }

 private:
  // ---- statements ----
  void dml_target(const Statement& s) {
    out_ += table_name(s.table);
    if (s.alias)
      out_ += " AS " + quoted(*s.alias);
    else if (s.table.size() == 2)
      out_ += " AS " + quoted(s.table.back());
  }

  // The statement's table, as a scope for the names of its WHERE and SET.
  struct TargetScope {
    TargetScope(Writer& w, const Statement& s) : writer(w) {
      item.table = s.table;
      item.alias = s.alias;
      writer.scopes_.push_back({&item, 1});
    }
    ~TargetScope() { writer.scopes_.pop_back(); }
    Writer& writer;
    FromItem item;
  };

  void insert(const Statement& s) {
    out_ += "INSERT INTO " + table_name(s.table);
    if (!s.columns.empty()) {
      out_ += " (";
      list(s.columns, [&](const Name& c) { out_ += quoted(c); });
      out_ += ")";
    }
    if (s.query) {
      out_ += " ";
      query(*s.query);
    } else {
      out_ += " VALUES (";
      list(s.values, [&](const ExprPtr& v) { expr(*v); });
      out_ += ")";
    }
  }

  void update(const Statement& s) {
    TargetScope scope(*this, s);
    out_ += "UPDATE ";
    dml_target(s);
    out_ += " SET ";
    for (std::size_t i = 0; i < s.columns.size(); ++i) {
      if (i) out_ += ", ";
      out_ += quoted(s.columns[i]) + " = ";
      expr(*s.values[i]);
    }
    where(s.where.get());
  }

  void remove(const Statement& s) {
    TargetScope scope(*this, s);
    out_ += "DELETE FROM ";
    dml_target(s);
    where(s.where.get());
  }

  void where(const Expr* condition) {
    if (!condition) return;
    out_ += " WHERE ";
    expr(*condition);
  }

  // BEGIN a; b; END; runs the procedures, registered as functions, in one SELECT.
  void block(const Statement& s) {
    out_ += "SELECT ";
    if (s.calls.empty()) out_ += "NULL";
    list(s.calls, [&](const ExprPtr& c) {
      if (c->chain.size() > 3) unsupported("nome de procedimento com mais de três partes");
      call_args(routine_name(c->chain, "procedimento"), c->args);
    });
  }

  // ---- queries ----
  void query(const Query& q) {
    if (const WindowPlan plan = plan_windows(q, tokens_); !plan.levels.empty())
      return windowed_query(q, plan);
    if (!q.with.empty()) {
      out_ += "WITH ";
      list(q.with, [&](const CommonTable& ct) {
        out_ += quoted(ct.name);
        if (!ct.columns.empty()) {
          out_ += " (";
          list(ct.columns, [&](const Name& c) { out_ += quoted(c); });
          out_ += ")";
        }
        out_ += " AS (";
        query(*ct.query);
        out_ += ")";
      });
      out_ += " ";
    }
    for (std::size_t i = 0; i < q.terms.size(); ++i) {
      if (i) out_ += set_operator(q.operators[i - 1]);
      term(q.terms[i]);
    }
    order_by(q);
  }

  void order_by(const Query& q) {
    if (q.order_by.empty()) return;
    out_ += " ORDER BY ";
    order_items(q.order_by);
  }

  // The base (the innermost level's derived table) once, materialized; one grouped table per
  // distinct partition, each a common table grouped from the base joined with the tables its
  // aggregates read; the top level's SELECT over the base joined with the tables it reads. Every
  // level above the first is written into the top level as its own expressions.
  void windowed_query(const Query& q, const WindowPlan& plan) {
    const FromItem& source = plan.base();
    const std::string base = "ORA_WINDOW_" + std::to_string(++windowed_);
    const std::string read = quoted(base) + (source.alias ? " AS " + quoted(*source.alias) : "");
    out_ += "WITH " + quoted(base) + " AS MATERIALIZED (";
    query(*source.subquery);
    out_ += ")";

    Flattening saved = std::exchange(flat_, Flattening{});
    flat_.plan = &plan;
    flat_.base = source.alias ? quoted(*source.alias) : quoted(base);
    const bool saved_outer = outer_allowed_;
    outer_allowed_ = false;
    plan_partitions(base);
    std::vector<bool> written(flat_.partitions.size());
    for (std::size_t i = 0; i < flat_.partitions.size(); ++i) grouped_table(i, read, written);

    const std::size_t top = plan.levels.size() - 1;
    const SelectCore& c = *plan.levels[top].core;
    std::set<std::size_t> joined;
    std::string items, order;
    at_level(top, [&] {
      flat_.referenced = &joined;
      items = captured([&] { list(c.items, [&](const SelectItem& i) { select_item(i); }); });
      flat_.order_by = true;
      order = captured([&] { order_by(q); });
    });
    out_ += c.distinct ? " SELECT DISTINCT " : " SELECT ";
    out_ += items + " FROM " + read;
    for (std::size_t i : joined) partition_join(i);
    out_ += order;
    outer_allowed_ = saved_outer;
    flat_ = std::move(saved);
  }

  struct WindowPartition {
    std::string name;                     // the grouped common table's
    std::vector<std::string> keys;        // the PARTITION BY expressions, written
    std::vector<std::string> aggregates;  // the aggregates over them, written without OVER
    std::set<std::size_t> needs;          // the partitions whose values the aggregates read
  };

  // The levels of a plan being written as one SELECT.
  struct Flattening {
    const WindowPlan* plan = nullptr;
    std::size_t level = 0;  // the level whose expressions are being written
    std::string base;       // the qualifier of the base's columns
    std::vector<WindowPartition> partitions;
    std::set<std::size_t>* referenced = nullptr;  // the partitions the text being written reads
    bool order_by = false;                        // the top level's ORDER BY is being written
  };

  struct WindowColumn {
    std::string text;       // the grouped table's column
    std::size_t partition;  // the grouped table, in its plan's partitions
  };

  static std::string key_column(std::size_t i) {
    return quoted("ORA_KEY_" + std::to_string(i + 1));
  }
  static std::string value_column(std::size_t i) {
    return quoted("ORA_VALUE_" + std::to_string(i + 1));
  }

  template <typename Fn>
  std::string captured(Fn&& fn) {
    std::string saved = std::move(out_);
    out_.clear();
    fn();
    std::swap(saved, out_);
    return saved;
  }

  // Writes with the names of one level in scope.
  template <typename Fn>
  void at_level(std::size_t level, Fn&& fn) {
    const std::size_t saved = std::exchange(flat_.level, level);
    const bool saved_order_by = std::exchange(flat_.order_by, false);
    const SelectCore& core = *flat_.plan->levels[level].core;
    scopes_.push_back({core.from.data(), core.from.size()});
    fn();
    scopes_.pop_back();
    flat_.order_by = saved_order_by;
    flat_.level = saved;
  }

  // A column of a level's rows: the expression of the item that gives it, or through the level's
  // star the column of the level below, down to the base.
  void level_column(std::size_t level, const Name& column) {
    const SelectCore& core = *flat_.plan->levels[level].core;
    if (const SelectItem* item = column_item(core, column, tokens_))
      return at_level(level, [&] { expr(*item->expr, kPrimary); });
    if (level == 0) return void(out_ += flat_.base + "." + quoted(column));
    level_column(level - 1, column);
  }

  // Every column of a level's rows, named.
  void level_columns(std::size_t level) {
    const SelectCore& core = *flat_.plan->levels[level].core;
    at_level(level, [&] { list(core.items, [&](const SelectItem& i) { select_item(i); }); });
  }

  // Innermost level first, each window call joins the first grouped table of its partition that
  // its own values do not come from, else a new one: a level's totals of the level below's totals
  // over the same partition need a table of their own.
  void plan_partitions(const std::string& base) {
    std::vector<WindowPartition>& parts = flat_.partitions;
    for (std::size_t level = 0; level < flat_.plan->levels.size(); ++level) {
      at_level(level, [&] {
        for (const Expr* call : flat_.plan->levels[level].calls) {
          std::set<std::size_t> needs;
          flat_.referenced = &needs;
          std::vector<std::string> keys;
          for (const ExprPtr& p : call->over->partition) keys.push_back(text_of(*p));
          const std::string aggregate = text_of(*call, kAny, false);
          flat_.referenced = nullptr;
          std::size_t p = 0;
          while (p < parts.size() && (parts[p].keys != keys || reaches(needs, p))) ++p;
          if (p == parts.size())
            parts.push_back({quoted(base + "_" + std::to_string(p + 1)), std::move(keys), {}, {}});
          WindowPartition& part = parts[p];
          auto same = std::find(part.aggregates.begin(), part.aggregates.end(), aggregate);
          if (same == part.aggregates.end()) same = part.aggregates.insert(same, aggregate);
          part.needs.insert(needs.begin(), needs.end());
          const auto value = static_cast<std::size_t>(same - part.aggregates.begin());
          window_columns_[call] = {part.name + "." + value_column(value), p};
        }
      });
    }
  }

  bool reaches(const std::set<std::size_t>& from, std::size_t target) const {
    return std::any_of(from.begin(), from.end(), [&](std::size_t i) {
      return i == target || reaches(flat_.partitions[i].needs, target);
    });
  }

  // A grouped table after the tables it reads: (SELECT keys, aggregates FROM base joined with
  // them GROUP BY keys); a window over everything is one row.
  void grouped_table(std::size_t i, const std::string& read, std::vector<bool>& written) {
    if (written[i]) return;
    written[i] = true;
    const WindowPartition& p = flat_.partitions[i];
    for (std::size_t n : p.needs) grouped_table(n, read, written);
    out_ += ", " + p.name + " AS MATERIALIZED (SELECT ";
    for (std::size_t k = 0; k < p.keys.size(); ++k)
      out_ += p.keys[k] + " AS " + key_column(k) + ", ";
    for (std::size_t v = 0; v < p.aggregates.size(); ++v)
      out_ += (v ? ", " : "") + p.aggregates[v] + " AS " + value_column(v);
    out_ += " FROM " + read;
    for (std::size_t n : p.needs) partition_join(n);
    for (std::size_t k = 0; k < p.keys.size(); ++k) out_ += (k ? ", " : " GROUP BY ") + p.keys[k];
    out_ += ")";
  }

  // LEFT JOIN table ON every key IS its own; a table without keys (one row) is crossed.
  void partition_join(std::size_t i) {
    const WindowPartition& p = flat_.partitions[i];
    out_ += (p.keys.empty() ? " CROSS JOIN " : " LEFT JOIN ") + p.name;
    for (std::size_t k = 0; k < p.keys.size(); ++k)
      out_ += (k ? " AND " : " ON ") + p.name + "." + key_column(k) + " IS " + p.keys[k];
  }

  static const char* set_operator(SetOperator op) {
    switch (op) {
      case SetOperator::UnionAll:
        return " UNION ALL ";
      case SetOperator::Union:
        return " UNION ";
      case SetOperator::Intersect:
        return " INTERSECT ";
      case SetOperator::Minus:
        return " EXCEPT ";
    }
    return "";
  }

  // SQLite takes no parentheses around a member of a compound SELECT.
  void term(const QueryTerm& t) {
    if (t.core) return core(*t.core);
    const Query& q = *t.nested;
    if (q.with.empty() && q.terms.size() == 1 && q.order_by.empty()) return term(q.terms[0]);
    out_ += "SELECT * FROM (";
    query(q);
    out_ += ")";
  }

  void core(const SelectCore& c) {
    scopes_.push_back({c.from.data(), c.from.size()});
    const bool saved_outer = outer_allowed_;
    outer_allowed_ = false;

    out_ += c.distinct ? "SELECT DISTINCT " : "SELECT ";
    list(c.items, [&](const SelectItem& i) { select_item(i); });

    // SELECT ... FROM DUAL needs no FROM on SQLite, unless it reads DUAL's own column.
    const bool dual_only =
        c.from.size() == 1 && !c.from[0].alias && is_dual(c.from[0]) &&
        std::none_of(c.items.begin(), c.items.end(), [](const SelectItem& i) { return !i.expr; });
    if (c.where && has_outer_marker(*c.where)) {
      const OuterJoinPlan plan = plan_outer_joins(c);
      outer_allowed_ = true;
      from_with_plan(c, plan);
      if (!plan.where.empty()) {
        out_ += " WHERE ";
        conditions(plan.where);
      }
      outer_allowed_ = false;
    } else {
      if (!dual_only) {
        out_ += " FROM ";
        for (std::size_t i = 0; i < c.from.size(); ++i) from_item(c.from[i], i == 0);
      }
      where(c.where.get());
    }
    if (!c.group_by.empty()) {
      out_ += " GROUP BY ";
      list(c.group_by, [&](const ExprPtr& g) { group_item(*g); });
    }
    if (c.having) {
      out_ += " HAVING ";
      expr(*c.having);
    }
    outer_allowed_ = saved_outer;
    scopes_.pop_back();
  }

  void from_with_plan(const SelectCore& c, const OuterJoinPlan& plan) {
    out_ += " FROM ";
    for (std::size_t k = 0; k < plan.order.size(); ++k) {
      const std::size_t i = plan.order[k];
      if (plan.on[i].empty()) {
        if (k) out_ += ", ";
        table_reference(c.from[i]);
      } else {
        out_ += " LEFT JOIN ";
        table_reference(c.from[i]);
        out_ += " ON ";
        conditions(plan.on[i]);
      }
    }
  }

  void conditions(const std::vector<const Expr*>& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (i) out_ += " AND ";
      expr(*list[i], list.size() > 1 ? kAnd : kAny);
    }
  }

  void from_item(const FromItem& item, bool first) {
    switch (item.join) {
      case JoinKind::Comma:
        if (!first) out_ += ", ";
        break;
      case JoinKind::Inner:
        out_ += " JOIN ";
        break;
      case JoinKind::Left:
        out_ += " LEFT JOIN ";
        break;
      case JoinKind::Cross:
        out_ += " CROSS JOIN ";
        break;
    }
    table_reference(item);
    if (item.on) {
      out_ += " ON ";
      expr(*item.on);
    }
  }

  void table_reference(const FromItem& item) {
    if (item.subquery) {
      out_ += "(";
      query(*item.subquery);
      out_ += ")";
    } else if (is_dual(item)) {
      out_ += "(SELECT 'X' AS \"DUMMY\")";
      if (!item.alias) out_ += " AS \"DUAL\"";
    } else {
      out_ += table_name(item.table);
      if (!item.alias && item.table.size() == 2) out_ += " AS " + quoted(item.table.back());
    }
    if (item.alias) out_ += " AS " + quoted(*item.alias);
  }

  static std::string table_name(const std::vector<Name>& table) {
    std::string name;
    for (const Name& part : table) {
      if (!name.empty()) name += '.';
      name += part.text;
    }
    return quoted(name);
  }

  void select_item(const SelectItem& item) {
    if (!item.expr) {
      if (flat_.plan && flat_.level > 0) return level_columns(flat_.level - 1);
      if (item.star_qualifier.empty()) {
        out_ += "*";
      } else {
        out_ += quoted(item.star_qualifier.back()) + ".*";
      }
      return;
    }
    expr(*item.expr);
    const std::string name = item.alias ? item.alias->text : column_name(*item.expr);
    if (item.expr->kind == ExprKind::Parameter)
      parameter_columns_.push_back({name, item.expr->text});
    out_ += " AS " + quoted(name);
  }

  // Oracle names a column after its alias, else after the column it reads, else after the
  // expression's text in upper case without blanks.
  std::string column_name(const Expr& e) const {
    if (e.kind == ExprKind::Name && !(e.chain.size() == 3 && !names_table_column(e.chain)))
      return e.chain.back().text;
    return expression_column_name(e, tokens_);
  }

  void order_items(const std::vector<OrderItem>& items) {
    list(items, [&](const OrderItem& o) {
      expr(*o.expr);
      // Oracle sorts NULLs as the largest value; SQLite as the smallest.
      const NullsOrder nulls = o.nulls != NullsOrder::Default
                                   ? o.nulls
                                   : (o.descending ? NullsOrder::First : NullsOrder::Last);
      out_ += o.descending ? " DESC" : " ASC";
      out_ += nulls == NullsOrder::First ? " NULLS FIRST" : " NULLS LAST";
    });
  }

  // Oracle groups by a number as by a constant; SQLite would take it as a column position.
  void group_item(const Expr& g) {
    if (g.kind == ExprKind::Number) {
      out_ += "CAST(" + number_literal(g.text) + " AS NUMERIC)";
      return;
    }
    expr(g);
  }

  // ---- expressions ----
  // How tightly SQLite binds each form the writer emits, loosest first. An operand is put in
  // parentheses only when its form binds more loosely than its place asks for, so SQLite's parser
  // stack (about 90 levels of parentheses) never bounds what Oracle runs. Oracle's || and / are
  // written as functions, so SQLite's other precedence of || never comes into play; comparisons
  // take only additive operands, so SQLite's two comparison levels never decide anything.
  enum Level { kAny, kOr, kAnd, kNot, kComparison, kAdditive, kMultiplicative, kUnary, kPrimary };

  static Level level_of(const Expr& e) {
    switch (e.kind) {
      case ExprKind::Unary:
        return e.text == "NOT" ? kNot : kUnary;
      case ExprKind::Binary:
        if (e.text == "OR") return kOr;
        if (e.text == "AND") return kAnd;
        if (e.text == "+" || e.text == "-") return kAdditive;
        if (e.text == "*") return kMultiplicative;
        if (e.text == "||" || e.text == "/") return kPrimary;
        return kComparison;
      case ExprKind::IsNull:
      case ExprKind::Between:
      case ExprKind::InList:
      case ExprKind::InQuery:
        return kComparison;
      case ExprKind::Like:
        return e.negated ? kNot : kPrimary;
      case ExprKind::Date:
        return e.date_value < 0 ? kUnary : kPrimary;  // a negative day count has a sign
      default:
        return kPrimary;
    }
  }

  void expr(const Expr& e, Level place = kAny) {
    const bool parenthesized = level_of(e) < place;
    if (parenthesized) out_ += "(";
    form(e);
    if (parenthesized) out_ += ")";
  }

  void form(const Expr& e) {
    switch (e.kind) {
      case ExprKind::Null:
        out_ += "NULL";
        break;
      case ExprKind::Number:
        out_ += number_literal(e.text);
        break;
      case ExprKind::String:
        out_ += string_literal(e.text);
        break;
      case ExprKind::Parameter:
        out_ += "?" + std::to_string(parameter_number(e.text));
        break;
      case ExprKind::Date:
        out_ += real_literal(e.date_value);
        break;
      case ExprKind::Name:
        name(e);
        break;
      case ExprKind::Call:
        call(e);
        break;
      case ExprKind::Trim:
        trim(e);
        break;
      case ExprKind::Unary:  // "- x", never "-x": two signs in a row would open a comment
        out_ += e.text == "NOT" ? "NOT " : e.text == "-" ? "- " : "+ ";
        expr(*e.args[0], e.text == "NOT" ? kNot : kUnary);
        break;
      case ExprKind::Binary:
        binary(e);
        break;
      case ExprKind::IsNull:
        expr(*e.args[0], kAdditive);
        out_ += e.negated ? " IS NOT NULL" : " IS NULL";
        break;
      case ExprKind::Between:
        expr(*e.args[0], kAdditive);
        out_ += e.negated ? " NOT BETWEEN " : " BETWEEN ";
        expr(*e.args[1], kAdditive);
        out_ += " AND ";
        expr(*e.args[2], kAdditive);
        break;
      case ExprKind::InList:
        expr(*e.args[0], kAdditive);
        out_ += e.negated ? " NOT IN (" : " IN (";
        list(std::span(e.args).subspan(1), [&](const ExprPtr& a) { expr(*a); });
        out_ += ")";
        break;
      case ExprKind::InQuery:
        expr(*e.args[0], kAdditive);
        out_ += e.negated ? " NOT IN (" : " IN (";
        query(*e.query);
        out_ += ")";
        break;
      case ExprKind::Like:
        if (e.negated) out_ += "NOT ";
        call_args("ORA_LIKE", e.args);
        break;
      case ExprKind::Exists:
        out_ += "EXISTS (";
        query(*e.query);
        out_ += ")";
        break;
      case ExprKind::Subquery:
        out_ += "(";
        query(*e.query);
        out_ += ")";
        break;
      case ExprKind::Case:
        case_expression(e);
        break;
    }
  }

  std::size_t parameter_number(const std::string& name) const {
    const auto it = std::find(parameters_.begin(), parameters_.end(), name);
    return static_cast<std::size_t>(it - parameters_.begin()) + 1;
  }

  // True when a three-part chain is SCHEMA.TABLE.COLUMN of an unaliased table in scope.
  bool names_table_column(const std::vector<Name>& chain) const {
    const std::span<const Name> qualifier(chain.data(), 2);
    for (const auto& scope : scopes_)
      for (const FromItem& item : scope)
        if (qualifier_names(item, qualifier)) return true;
    return false;
  }

  void name(const Expr& e) {
    if (flat_.plan && flat_.level > 0 && reads_source(*flat_.plan->levels[flat_.level].core, e) &&
        !(flat_.order_by && e.chain.size() == 1 &&
          column_item(*flat_.plan->levels[flat_.level].core, e.chain[0], tokens_)))
      return level_column(flat_.level - 1, e.chain.back());
    const auto& c = e.chain;
    if (e.outer && !outer_allowed_) unsupported("(+) fora das condições WHERE de uma junção");
    if (c.size() > 3) unsupported("nome com mais de três partes");
    if (c.size() == 3 && !names_table_column(c)) {
      if (e.outer) unsupported("(+) numa função");
      out_ += routine_name(c, "função") + "()";
      return;
    }
    if (c.size() == 1) {
      if (is_pseudo(c[0], "USER")) return void(out_ += "ORA_USER()");
      if (is_pseudo(c[0], "SYSDATE")) return void(out_ += "ORA_SYSDATE()");
    }
    if (c.size() > 1) out_ += quoted(c[c.size() - 2]) + ".";
    out_ += is_pseudo(c.back(), "ROWID") ? std::string("rowid") : quoted(c.back());
  }

  void call(const Expr& e, bool with_window = true) {
    if (const auto it = window_columns_.find(&e); it != window_columns_.end()) {
      if (flat_.referenced) flat_.referenced->insert(it->second.partition);
      return void(out_ += it->second.text);
    }
    const auto& c = e.chain;
    if (c.size() > 3) unsupported("nome de função com mais de três partes");
    if (c.size() > 1) {
      if (e.over || e.distinct || e.star) unsupported("uso analítico de uma função armazenada");
      return call_args(routine_name(c, "função"), e.args);
    }
    // A quoted name is the built-in only when written as Oracle names it ("SUBSTR", not "substr").
    const OracleFunction* f = find_oracle_function(c[0].text);
    if (!f) unsupported("função " + written(c));
    const int argc = static_cast<int>(e.args.size()) + (e.star ? 1 : 0);
    if (argc < f->min_args || argc > f->max_args)
      throw Unsupported("erro de sintaxe SQL: número errado de argumentos para " + c[0].text);
    if (f->form != FunctionForm::Aggregate && (e.distinct || e.star))
      throw Unsupported("erro de sintaxe SQL: DISTINCT ou * em " + c[0].text);
    if (e.star && f->name != "COUNT") throw Unsupported("erro de sintaxe SQL: * em " + c[0].text);
    if (e.over && f->form != FunctionForm::Aggregate && f->form != FunctionForm::Ranking)
      unsupported("OVER em " + c[0].text);
    if (!e.over && f->form == FunctionForm::Ranking)
      throw Unsupported("erro de sintaxe SQL: " + c[0].text + " sem OVER");
    switch (f->form) {
      case FunctionForm::Plain:
      case FunctionForm::Ranking:
        if (f->name == "CONCAT" || (f->name == "TO_CHAR" && e.args.size() == 1))
          grouped_call(f->sqlite_name, e.args, true);
        else if (e.args.size() > kMostArguments)  // only COALESCE takes that many
          grouped_call(f->sqlite_name, e.args);
        else
          call_args(f->sqlite_name, e.args);
        break;
      case FunctionForm::Aggregate:
        out_ += std::string(f->sqlite_name) + "(";
        if (e.star) out_ += "*";
        if (e.distinct) out_ += "DISTINCT ";
        list(e.args, [&](const ExprPtr& a) { expr(*a); });
        out_ += ")";
        break;
      case FunctionForm::Decode:
        decode(e);
        break;
      case FunctionForm::Nvl2:
        out_ += "CASE WHEN ";
        expr(*e.args[0], kAdditive);
        out_ += " IS NOT NULL THEN ";
        expr(*e.args[1]);
        out_ += " ELSE ";
        expr(*e.args[2]);
        out_ += " END";
        break;
      case FunctionForm::Extremum:
        if (e.args.size() == 1)
          expr(*e.args[0], kPrimary);
        else
          grouped_call(f->sqlite_name, e.args);
        break;
    }
    if (e.over && with_window) window(*e.over);
  }

  // DECODE compares with IS, so NULL matches NULL as in Oracle.
  void decode(const Expr& e) {
    const std::string subject = text_of(*e.args[0], kAdditive);
    std::size_t i = 1;
    out_ += "CASE";
    for (; i + 1 < e.args.size(); i += 2) {
      out_ += " WHEN " + subject + " IS ";
      expr(*e.args[i], kAdditive);
      out_ += " THEN ";
      expr(*e.args[i + 1]);
    }
    if (i < e.args.size()) {
      out_ += " ELSE ";
      expr(*e.args[i]);
    }
    out_ += " END";
  }

  // with_window false: a window call's aggregate alone, without its OVER.
  std::string text_of(const Expr& e, Level place = kAny, bool with_window = true) {
    return captured([&] {
      if (with_window)
        expr(e, place);
      else
        call(e, false);
    });
  }

  // TRIM([LEADING | TRAILING | BOTH] [c] FROM x) -> ORA_TRIM(x[, c[, side]]).
  void trim(const Expr& e) {
    out_ += "ORA_TRIM(";
    expr(*e.args[0]);
    if (e.args.size() > 1 || e.text != "BOTH") {
      out_ += ", ";
      if (e.args.size() > 1)
        expr(*e.args[1]);
      else
        out_ += "' '";
    }
    if (e.text != "BOTH") out_ += ", '" + e.text + "'";
    out_ += ")";
  }

  void binary(const Expr& e) {
    if (e.text == "||") {
      std::vector<const Expr*> operands;
      concat_operands(e, operands);
      grouped_call("ORA_CONCAT", operands, true);
      return;
    }
    if (e.text == "/") {
      std::vector<const Expr*> operands;
      division_operands(e, operands);
      return division("ORA_DIV", operands);
    }
    // AND and OR group either way; the others take a right operand of their own level only in
    // parentheses (a - (b - c)), and comparisons take additive operands.
    const Level level = level_of(e);
    const Level left = level == kComparison ? kAdditive : level;
    const Level right = level == kAnd || level == kOr ? level
                        : level == kComparison        ? kAdditive
                                                      : static_cast<Level>(level + 1);
    expr(*e.args[0], left);
    out_ += " " + e.text + " ";
    expr(*e.args[1], right);
  }

  // a || b || c is one ORA_CONCAT(a, b, c): concatenation is associative.
  static void concat_operands(const Expr& e, std::vector<const Expr*>& operands) {
    if (e.kind == ExprKind::Binary && e.text == "||") {
      concat_operands(*e.args[0], operands);
      concat_operands(*e.args[1], operands);
      return;
    }
    operands.push_back(&e);
  }

  // a / b / c is ORA_DIV(a, b, c): SQLite's parser takes only about 30 nested calls.
  static void division_operands(const Expr& e, std::vector<const Expr*>& operands) {
    if (e.kind == ExprKind::Binary && e.text == "/") {
      division_operands(*e.args[0], operands);
      operands.push_back(e.args[1].get());
      return;
    }
    operands.push_back(&e);
  }

  // More than kMostArguments operands: the first ones divide first, in a call of their own.
  void division(std::string_view function, std::span<const Expr* const> operands) {
    out_ += function;
    out_ += "(";
    std::size_t at = 0;
    if (operands.size() > kMostArguments) {
      at = operands.size() - (kMostArguments - 1);
      division(function, operands.first(at));
    }
    for (std::size_t i = at; i < operands.size(); ++i) {
      if (i > 0) out_ += ", ";
      expr(*operands[i]);
    }
    out_ += ")";
  }

  // SQLite takes at most 127 arguments to a function: a longer list of operands of an
  // associative function (||, COALESCE, GREATEST, LEAST) goes as nested calls of at most
  // kMostArguments each, which answer the same.
  static constexpr std::size_t kMostArguments = 100;

  void grouped_call(std::string_view function, std::span<const Expr* const> operands,
                    bool texts = false) {
    out_ += function;
    out_ += "(";
    if (operands.size() <= kMostArguments) {
      list(operands, [&](const Expr* a) { texts ? text_operand(*a) : expr(*a); });
    } else {
      const std::size_t group =
          std::max(kMostArguments, (operands.size() + kMostArguments - 1) / kMostArguments);
      for (std::size_t at = 0; at < operands.size(); at += group) {
        if (at) out_ += ", ";
        grouped_call(function, operands.subspan(at, std::min(group, operands.size() - at)), texts);
      }
    }
    out_ += ")";
  }

  void grouped_call(std::string_view function, const std::vector<ExprPtr>& args,
                    bool texts = false) {
    std::vector<const Expr*> operands;
    for (const ExprPtr& a : args) operands.push_back(a.get());
    grouped_call(function, operands, texts);
  }

  // A date where Oracle wants text becomes text in the session's date format, as Oracle converts
  // it; SQLite alone would write the day count.
  void text_operand(const Expr& e) {
    if (!dates_.contains(&e)) return expr(e);
    out_ += "ORA_TO_CHAR(";
    expr(e);
    out_ += ", " + string_literal(oracle::kSessionDateFormat) + ")";
  }

  void case_expression(const Expr& e) {
    out_ += "CASE";
    std::size_t i = 0;
    if (e.has_operand) {
      out_ += " ";
      expr(*e.args[i++]);
    }
    const std::size_t pairs_end = e.args.size() - (e.has_else ? 1 : 0);
    for (; i < pairs_end; i += 2) {
      out_ += " WHEN ";
      expr(*e.args[i]);
      out_ += " THEN ";
      expr(*e.args[i + 1]);
    }
    if (e.has_else) {
      out_ += " ELSE ";
      expr(*e.args.back());
    }
    out_ += " END";
  }

  void window(const Window& w) {
    out_ += " OVER (";
    bool space = false;
    if (!w.partition.empty()) {
      out_ += "PARTITION BY ";
      list(w.partition, [&](const ExprPtr& p) { expr(*p); });
      space = true;
    }
    if (!w.order.empty()) {
      out_ += space ? " ORDER BY " : "ORDER BY ";
      order_items(w.order);
      space = true;
    }
    if (w.frame) {
      out_ += space ? " " : "";
      out_ += w.frame->rows ? "ROWS " : "RANGE ";
      if (w.frame->end) {
        out_ += "BETWEEN ";
        frame_bound(w.frame->start);
        out_ += " AND ";
        frame_bound(*w.frame->end);
      } else {
        frame_bound(w.frame->start);
      }
    }
    out_ += ")";
  }

  void frame_bound(const FrameBound& b) {
    switch (b.kind) {
      case FrameBound::Kind::UnboundedPreceding:
        out_ += "UNBOUNDED PRECEDING";
        break;
      case FrameBound::Kind::UnboundedFollowing:
        out_ += "UNBOUNDED FOLLOWING";
        break;
      case FrameBound::Kind::CurrentRow:
        out_ += "CURRENT ROW";
        break;
      case FrameBound::Kind::Preceding:
      case FrameBound::Kind::Following:
        expr(*b.offset);
        out_ += b.kind == FrameBound::Kind::Preceding ? " PRECEDING" : " FOLLOWING";
        break;
    }
  }

  void call_args(std::string_view function, const std::vector<ExprPtr>& args) {
    out_ += function;
    out_ += "(";
    list(args, [&](const ExprPtr& a) { expr(*a); });
    out_ += ")";
  }

  template <typename Range, typename Fn>
  void list(const Range& items, Fn&& fn) {
    bool first = true;
    for (const auto& item : items) {
      if (!first) out_ += ", ";
      first = false;
      fn(item);
    }
  }

  const std::vector<Token>& tokens_;
  const std::vector<std::string>& parameters_;
  const std::unordered_set<const Expr*>& dates_;
  std::vector<std::span<const FromItem>> scopes_;
  bool outer_allowed_ = false;
  int windowed_ = 0;  // windowed SELECTs written so far
  Flattening flat_;
  std::map<const Expr*, WindowColumn> window_columns_;
  std::string out_;

 public:
  std::vector<ParameterColumn> parameter_columns_;
};

}  // namespace

SqliteText write_sqlite(const Statement& statement, const std::vector<Token>& tokens,
                        const std::vector<std::string>& parameters,
                        const std::unordered_set<const Expr*>& dates) {
  Writer writer(tokens, parameters, dates);
  SqliteText text;
  text.sql = writer.statement(statement);
  text.parameter_columns = std::move(writer.parameter_columns_);
  return text;
}

}  // namespace calha::dialect
