// The parsed form of the Oracle subset: statements, queries, select cores and expressions. Names
// are kept as written (unquoted ones in upper case) and resolved only when SQLite text is written,
// because a name chain such as A.B.C is a column or a package function depending on the FROM list.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace calha::dialect {

struct Expr;
struct Query;
using ExprPtr = std::unique_ptr<Expr>;
using QueryPtr = std::unique_ptr<Query>;

// An identifier: unquoted ones compare and print in upper case, quoted ones exactly as written.
struct Name {
  std::string text;
  bool quoted = false;

  friend bool operator==(const Name& a, const Name& b) { return a.text == b.text; }
};

enum class NullsOrder { Default, First, Last };

struct OrderItem {
  ExprPtr expr;
  bool descending = false;
  NullsOrder nulls = NullsOrder::Default;
};

struct FrameBound {
  enum class Kind { UnboundedPreceding, UnboundedFollowing, CurrentRow, Preceding, Following };
  Kind kind = Kind::CurrentRow;
  ExprPtr offset;  // for Preceding / Following
};

struct WindowFrame {
  bool rows = true;  // ROWS, else RANGE
  FrameBound start;
  std::optional<FrameBound> end;  // BETWEEN start AND end
};

struct Window {
  std::vector<ExprPtr> partition;
  std::vector<OrderItem> order;
  std::optional<WindowFrame> frame;
};

enum class ExprKind {
  Null,       // NULL and ''
  Number,     // text: as written
  String,     // text: the value
  Parameter,  // text: upper-case name
  Date,       // date_value: day count (DATE / TIMESTAMP literals)
  Name,       // chain; outer: marked (+)
  Call,       // chain: function name; args; distinct; star (COUNT(*)); over
  Trim,       // TRIM([LEADING|TRAILING|BOTH] [c] FROM x): args = {x[, c]}; text: mode
  Unary,      // text: "-", "+" or "NOT"; args = {operand}
  Binary,     // text: operator (upper case for AND / OR); args = {left, right}
  IsNull,     // args = {operand}; negated: IS NOT NULL
  Between,    // args = {operand, low, high}
  InList,     // args = {operand, items...}
  InQuery,    // args = {operand}; query
  Like,       // args = {operand, pattern[, escape]}
  Exists,     // query
  Subquery,   // query (scalar)
  Case,       // args = {[operand,] when, then, ..., [else]}; has_operand, has_else
};

struct Expr {
  ExprKind kind = ExprKind::Null;
  std::string text;
  std::vector<Name> chain;
  std::vector<ExprPtr> args;
  QueryPtr query;
  std::unique_ptr<Window> over;
  double date_value = 0.0;
  bool negated = false;
  bool outer = false;
  bool distinct = false;
  bool star = false;
  bool has_operand = false;
  bool has_else = false;
  std::size_t first_token = 0;  // the source tokens the expression was read from, inclusive
  std::size_t last_token = 0;
};

struct SelectItem {
  ExprPtr expr;                      // null for * and T.*
  std::vector<Name> star_qualifier;  // T.* / S.T.*; empty for * alone
  std::optional<Name> alias;
};

enum class JoinKind { Comma, Inner, Left, Cross };

struct FromItem {
  JoinKind join = JoinKind::Comma;  // how it joins the items before it
  std::vector<Name> table;          // [schema,] table; empty for a derived table
  QueryPtr subquery;
  std::optional<Name> alias;
  ExprPtr on;  // Inner / Left
};

struct SelectCore {
  bool distinct = false;
  std::vector<SelectItem> items;
  std::vector<FromItem> from;
  ExprPtr where;
  std::vector<ExprPtr> group_by;
  ExprPtr having;
};

enum class SetOperator { UnionAll, Union, Intersect, Minus };

// One member of a compound query: a select core, or a whole query written in parentheses.
struct QueryTerm {
  std::unique_ptr<SelectCore> core;
  QueryPtr nested;
};

struct CommonTable {
  Name name;
  std::vector<Name> columns;
  QueryPtr query;
};

struct Query {
  std::vector<CommonTable> with;
  std::vector<QueryTerm> terms;
  std::vector<SetOperator> operators;  // between terms: operators[i] joins terms[i] and terms[i+1]
  std::vector<OrderItem> order_by;
};

struct Statement {
  enum class Kind { Query, Insert, Update, Delete, Block, SetRole };
  Kind kind = Kind::Query;
  QueryPtr query;               // Query; INSERT ... SELECT
  std::vector<Name> table;      // Insert / Update / Delete: [schema,] table
  std::optional<Name> alias;    // Update / Delete
  std::vector<Name> columns;    // Insert column list; Update assignment targets
  std::vector<ExprPtr> values;  // Insert VALUES; Update assignment values
  ExprPtr where;
  std::vector<ExprPtr> calls;  // Block: procedure calls (Call expressions)
  std::string role;            // SetRole: upper-case role name
  std::optional<std::string> password;
};

}  // namespace calha::dialect
