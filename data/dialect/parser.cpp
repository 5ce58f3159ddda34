// Recursive descent with Oracle's operator precedence: unary sign, then * /, then + - || (one
// level, left to right), then comparisons, NOT, AND, OR. Every expression remembers the tokens it
// was read from, so a result column without alias can be named as Oracle names it.
#include "data/dialect/parser.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "core/date_time.h"
#include "data/dialect/oracle_number.h"
#include "data/dialect/unsupported.h"

namespace calha::dialect {
namespace {

// Words that end an expression or a FROM item, so they are never taken as an alias or a column.
constexpr std::string_view kReserved[] = {
    "ALL",   "AND",    "ANY",     "AS",       "ASC",    "BETWEEN", "BY",     "CASE",    "CONNECT",
    "CROSS", "DELETE", "DESC",    "DISTINCT", "ELSE",   "END",     "ESCAPE", "EXISTS",  "FETCH",
    "FOR",   "FROM",   "FULL",    "GROUP",    "HAVING", "IN",      "INNER",  "INSERT",  "INTERSECT",
    "INTO",  "IS",     "JOIN",    "LEFT",     "LIKE",   "MINUS",   "MODEL",  "NATURAL", "NOT",
    "NULL",  "NULLS",  "OFFSET",  "ON",       "OR",     "ORDER",   "OUTER",  "OVER",    "PARTITION",
    "PIVOT", "PRIOR",  "RIGHT",   "SAMPLE",   "SELECT", "SET",     "SOME",   "START",   "THEN",
    "UNION", "UNIQUE", "UNPIVOT", "USING",    "VALUES", "WHEN",    "WHERE",  "WITH"};

// Linear search over any of the word arrays below. Only kReserved is kept sorted, so only it can
// use a binary search.
template <typename List>
bool contains(const List& list, std::string_view word) {
  return std::find(std::begin(list), std::end(list), word) != std::end(list);
}

// is_reserved uses binary_search, which needs sorted input. A word added out of order stops the
// build instead of quietly failing to match.
static_assert(std::is_sorted(std::begin(kReserved), std::end(kReserved)));

// Only unquoted identifier tokens can be reserved, so a quoted "SELECT" still reads as a name. The
// match is exact against the value the scanner produced.
bool is_reserved(const Token& t) {
  return t.kind == TokenKind::Identifier &&
         std::binary_search(std::begin(kReserved), std::end(kReserved), t.value);
}

// Clauses outside the subset, by the keyword that opens them (and the word after it, when the
// keyword alone could still be a name).
struct KnownConstruct {
  // The word that opens the clause.
  std::string_view keyword;
  // The word that must follow it. Empty means the keyword alone is enough. "(" matches a symbol
  // token whose value is "(".
  std::string_view then;
  // The clause's name as shown in the refusal message.
  std::string_view construct;
};
// Entries are checked in order, and the first match wins. For example, START followed by WITH is
// refused as "START WITH", while START followed by anything else is not named here. FETCH has two
// entries, one for FIRST and one for NEXT. Both RETURNING and RETURN are reported as "RETURNING".
constexpr KnownConstruct kUnsupportedClauses[] = {
    {"CONNECT", "BY", "CONNECT BY"},
    {"START", "WITH", "START WITH"},
    {"FOR", "UPDATE", "FOR UPDATE"},
    {"MODEL", "", "MODEL"},
    {"PIVOT", "", "PIVOT"},
    {"UNPIVOT", "", "UNPIVOT"},
    {"SAMPLE", "(", "SAMPLE"},
    {"FETCH", "FIRST", "FETCH FIRST"},
    {"FETCH", "NEXT", "FETCH NEXT"},
    {"OFFSET", "", "OFFSET"},
    {"RETURNING", "", "RETURNING"},
    {"RETURN", "", "RETURNING"},
    {"LOG", "ERRORS", "LOG ERRORS"},
    {"PARTITION", "(", "PARTITION"},
    {"RIGHT", "", "RIGHT JOIN"},
    {"FULL", "", "FULL JOIN"},
    {"NATURAL", "", "NATURAL JOIN"},
    {"USING", "", "JOIN ... USING"},
    {"AS", "", "AS antes do apelido de uma tabela"},
};
// Checked only against the first word of a statement, so the refusal names the statement instead
// of reporting a syntax error.
constexpr std::string_view kUnsupportedStatements[] = {
    "MERGE",   "CREATE",   "ALTER",     "DROP",    "TRUNCATE",  "GRANT",   "REVOKE",
    "COMMIT",  "ROLLBACK", "SAVEPOINT", "DECLARE", "CALL",      "EXPLAIN", "LOCK",
    "COMMENT", "RENAME",   "ANALYZE",   "AUDIT",   "FLASHBACK", "PURGE"};
// Pseudo-columns and functions without parentheses that SQLite cannot give Oracle's meaning.
constexpr std::string_view kUnsupportedNames[] = {"ROWNUM",
                                                  "LEVEL",
                                                  "CONNECT_BY_ROOT",
                                                  "CONNECT_BY_ISLEAF",
                                                  "SYSTIMESTAMP",
                                                  "CURRENT_DATE",
                                                  "CURRENT_TIMESTAMP",
                                                  "LOCALTIMESTAMP",
                                                  "SESSIONTIMEZONE",
                                                  "DBTIMEZONE",
                                                  "UID",
                                                  "ORA_ROWSCN"};
// Functions whose argument syntax is not a plain list.
constexpr std::string_view kUnsupportedSyntaxFunctions[] = {
    "CAST",        "EXTRACT",    "TREAT", "LISTAGG",  "XMLAGG", "XMLELEMENT",
    "JSON_OBJECT", "JSON_TABLE", "TABLE", "MULTISET", "CURSOR"};

// Returns a node with only its kind set. Callers fill in text, args and the rest, then pass it to
// finish to record its token span.
ExprPtr make(ExprKind kind) {
  auto e = std::make_unique<Expr>();
  e->kind = kind;
  return e;
}

// Returns true for an empty view, because all_of over no characters holds.
bool all_digits(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Reads count decimal digits starting at index at. For example, digits("0012", 2, 2, ok) gives 12.
// A missing or non-digit character sets ok to false and returns 0. ok is never set back to true,
// so one failure in a sequence of calls stays visible after the later calls.
int digits(std::string_view s, std::size_t at, std::size_t count, bool& ok) {
  int v = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (i >= s.size() || s[i] < '0' || s[i] > '9') {
      ok = false;
      return 0;
    }
    v = v * 10 + (s[i] - '0');
  }
  return v;
}

// Reads a statement from a token list, keeping a cursor into the tokens and a depth counter. peek
// and next treat the last token as a sentinel that is read again and again, so the list must not
// be empty. A parse succeeds only when that sentinel is reached as an End token.
class Parser {
 public:
  // t_ is a reference, so the token vector must outlive the Parser. parse() keeps both within one
  // full expression.
  Parser(const std::vector<Token>& tokens, std::string_view sql) : t_(tokens), sql_(sql) {}

  // A trailing ';' gets its own message before expect_end runs, because only BEGIN ... END blocks
  // take one.
  Statement statement() {
    Statement s = statement_body();
    if (peek().is_symbol(";"))
      syntax_error("';' depois da instrução (só os blocos BEGIN ... END; terminam com um)");
    expect_end();
    return s;
  }

 private:
  // How deep the statement's tree may grow. Parentheses, NOT, signs and subqueries nest by
  // recursion of the parser, several frames a level; a chain of one operator (1 + 1 + ...) is read
  // in a loop but still builds a tree one level deeper per operator, which the writer, the tree's
  // destructor and SQLite itself (at most 1000 levels) walk by recursion. One budget bounds both,
  // so a pathological text gets a clean error instead of exhausting the stack.
  class Nesting {
   public:
    // The charge for one recursive frame: query(), expression(), NOT, or a sign.
    static constexpr int kLevel = 4;  // a recursion of the parser
    // The charge for each extra operator in a left-to-right chain.
    static constexpr int kLink = 1;   // one more operator of a chain

    // The cost is charged at construction. If the budget is exceeded here, the exception ends the
    // whole parse.
    explicit Nesting(Parser& p, int cost = kLevel) : p_(p) { deepen(cost); }
    // Gives back everything this guard charged, including every deepen() call. depth_ therefore
    // counts only frames still open.
    ~Nesting() { p_.depth_ -= cost_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

    // Worked example: a bare expression in parentheses costs 4 per level, because each level
    // enters expression() again, so about 200 levels fit within 800. A chain such as 1 + 1 + ...
    // costs 1 per operator on top of its frame, so roughly 790 operators fit.
    void deepen(int cost = kLink) {
      cost_ += cost;
      p_.depth_ += cost;
      if (p_.depth_ > kBudget) p_.unsupported("instrução aninhada demais", p_.peek());
    }

   private:
    // The shared limit for frames and chain links together.
    static constexpr int kBudget = 800;
    Parser& p_;
    int cost_ = 0;
  };

  // ---- token access ----
  const Token& peek(std::size_t ahead = 0) const {
    // Past the end, this returns the last token instead of reading out of range.
    return t_[std::min(pos_ + ahead, t_.size() - 1)];
  }
  const Token& next() {
    // Returns the current token and advances, but never past the last token. At End, repeated
    // calls keep returning End.
    const Token& t = t_[pos_];
    if (pos_ + 1 < t_.size()) ++pos_;
    return t;
  }
  bool at_keyword(std::string_view k, std::size_t ahead = 0) const {
    return peek(ahead).is_keyword(k);
  }
  // Consumes the token only when it matches. Otherwise the cursor stays put, so callers can try
  // alternatives.
  bool accept_keyword(std::string_view k) {
    if (!at_keyword(k)) return false;
    next();
    return true;
  }
  bool accept_symbol(std::string_view s) {
    if (!peek().is_symbol(s)) return false;
    next();
    return true;
  }
  void expect_keyword(std::string_view k) {
    // Throws a syntax error that names the expected keyword. On success the keyword is consumed.
    if (!accept_keyword(k)) syntax_error("esperava " + std::string(k));
  }
  void expect_symbol(std::string_view s) {
    if (!accept_symbol(s)) syntax_error("esperava '" + std::string(s) + "'");
  }

  [[noreturn]] void syntax_error(const std::string& what) const {
    // Checks the unsupported-clause table first, so a known clause at the error point is reported
    // as unsupported rather than as a syntax error. Either way, this function always throws.
    refuse_known_clause();
    throw Unsupported("erro de sintaxe SQL: " + what + " (" + position_of(peek()) + ")");
  }
  [[noreturn]] void unsupported(const std::string& construct, const Token& at) const {
    throw Unsupported("construção SQL não suportada: " + construct + " (" + position_of(at) + ")");
  }
  // A clause outside the subset is named rather than reported as a syntax error.
  void refuse_known_clause() const {
    // Only unquoted identifiers can open a listed clause. The second word is checked by looking
    // one token ahead, without consuming anything.
    if (peek().kind != TokenKind::Identifier) return;
    for (const auto& c : kUnsupportedClauses)
      if (peek().value == c.keyword && (c.then.empty() || peek(1).value == c.then))
        unsupported(std::string(c.construct), peek());
  }
  void expect_end() {
    // The whole token list must be used up. Any token before End is an error.
    if (peek().kind != TokenKind::End) syntax_error("texto inesperado depois da instrução");
  }

  // ---- statements ----
  Statement statement_body() {
    const Token& first = peek();
    Statement s;
    if (first.kind == TokenKind::End) syntax_error("instrução vazia");
    // A statement that starts with '(' is a parenthesized query. SET is accepted only when ROLE
    // follows, since SET alone opens no supported statement.
    if (at_keyword("SELECT") || at_keyword("WITH") || first.is_symbol("(")) {
      s.kind = Statement::Kind::Query;
      s.query = query();
    } else if (accept_keyword("INSERT")) {
      insert(s);
    } else if (accept_keyword("UPDATE")) {
      update(s);
    } else if (accept_keyword("DELETE")) {
      remove(s);
    } else if (accept_keyword("BEGIN")) {
      block(s);
    } else if (at_keyword("SET") && at_keyword("ROLE", 1)) {
      set_role(s);
    } else if (first.kind == TokenKind::Identifier &&
               contains(kUnsupportedStatements, first.value)) {
      unsupported("instrução " + first.value, first);
    } else {
      syntax_error("esperava SELECT, WITH, INSERT, UPDATE, DELETE, BEGIN ou SET ROLE");
    }
    return s;
  }

  void dml_table(Statement& s) {
    s.table = table_name();
    // The alias is optional. A reserved word such as SET or WHERE ends the table name instead of
    // being read as an alias.
    if (peek().kind == TokenKind::QuotedIdentifier ||
        (peek().kind == TokenKind::Identifier && !is_reserved(peek())))
      s.alias = name();
  }

  void insert(Statement& s) {
    s.kind = Statement::Kind::Insert;
    // Multi-table INSERT ALL and INSERT FIRST are refused before INTO is expected.
    if (at_keyword("ALL") || at_keyword("FIRST")) unsupported("INSERT em várias tabelas", peek());
    expect_keyword("INTO");
    s.table = table_name();
    if (accept_symbol("(")) {
      // This loop does not check that the number of columns matches the number of values.
      do s.columns.push_back(name());
      while (accept_symbol(","));
      expect_symbol(")");
    }
    if (accept_keyword("VALUES")) {
      expect_symbol("(");
      do s.values.push_back(expression());
      while (accept_symbol(","));
      expect_symbol(")");
    } else if (at_keyword("SELECT") || at_keyword("WITH") || peek().is_symbol("(")) {
      s.query = query();
    } else {
      syntax_error("esperava VALUES ou SELECT");
    }
  }

  void update(Statement& s) {
    s.kind = Statement::Kind::Update;
    dml_table(s);
    expect_keyword("SET");
    do {
      // s.columns and s.values grow together, so the column at index i is set to the value at
      // index i.
      if (peek().is_symbol("(")) unsupported("UPDATE SET (colunas) = (subconsulta)", peek());
      s.columns.push_back(name());
      expect_symbol("=");
      s.values.push_back(expression());
    } while (accept_symbol(","));
    if (accept_keyword("WHERE")) s.where = expression();
  }

  void remove(Statement& s) {
    s.kind = Statement::Kind::Delete;
    // FROM is optional after DELETE.
    accept_keyword("FROM");
    if (peek().is_symbol("(")) unsupported("DELETE de uma subconsulta", peek());
    dml_table(s);
    if (accept_keyword("WHERE")) s.where = expression();
  }

  void block(Statement& s) {
    s.kind = Statement::Kind::Block;
    // Reads procedure calls until END. Each NULL; is skipped without adding a call, so BEGIN NULL;
    // END; yields an empty call list.
    while (!at_keyword("END")) {
      const Token& at = peek();
      if (accept_keyword("NULL")) {
        expect_symbol(";");
        continue;
      }
      // Only a call can start a line here. Reserved words, nested BEGIN, IF and DECLARE are
      // refused as PL/SQL beyond procedure calls.
      if ((at.kind != TokenKind::Identifier && at.kind != TokenKind::QuotedIdentifier) ||
          is_reserved(at) || at_keyword("BEGIN") || at_keyword("IF") || at_keyword("DECLARE"))
        unsupported("PL/SQL além de chamadas de procedimento", at);
      auto call = make(ExprKind::Call);
      call->first_token = pos_;
      call->chain = name_chain();
      if (accept_symbol("(")) {
        if (!accept_symbol(")")) {
          do call->args.push_back(expression());
          while (accept_symbol(","));
          expect_symbol(")");
        }
      }
      // The span ends at the last token consumed: the closing ')' of the arguments or, when there
      // are none, the last part of the name.
      call->last_token = pos_ - 1;
      // A '=' or a parameter token after the call means the line is not a bare call.
      if (peek().is_symbol("=") || peek().kind == TokenKind::Parameter)
        unsupported("PL/SQL além de chamadas de procedimento", peek());
      expect_symbol(";");
      s.calls.push_back(std::move(call));
    }
    expect_keyword("END");
    expect_symbol(";");
  }

  void set_role(Statement& s) {
    s.kind = Statement::Kind::SetRole;
    // statement_body has already confirmed both words, so they are skipped without checking.
    next();  // SET
    next();  // ROLE
    if (at_keyword("ALL") || at_keyword("NONE")) unsupported("SET ROLE ALL / NONE", peek());
    s.role = name().text;
    if (accept_keyword("IDENTIFIED")) {
      expect_keyword("BY");
      s.password = password();
    }
    // Only one role may be set. A ',' after the role or its password is refused.
    if (peek().is_symbol(",")) unsupported("SET ROLE com vários papéis", peek());
  }

  // An unquoted password is read from the source: it may begin with digits, which the scanner
  // would split into a number and a name.
  std::string password() {
    const Token& first = peek();
    if (first.kind == TokenKind::QuotedIdentifier) return next().value;
    if (first.kind != TokenKind::Identifier && first.kind != TokenKind::Number)
      syntax_error("esperava a senha do papel");
    // Scans the raw text from the first token's offset over name characters: letters, digits, '_',
    // '$', '#', and any byte of 0x80 or above. For example, 1abc gives "1abc" as written, even
    // though the scanner would split it into the number 1 and the name abc.
    std::size_t end = first.offset;
    while (end < sql_.size()) {
      const auto c = static_cast<unsigned char>(sql_[end]);
      const bool name_char = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                             (c >= '0' && c <= '9') || c == '_' || c == '$' || c == '#' ||
                             c >= 0x80;
      if (!name_char) break;
      ++end;
    }
    while (peek().kind != TokenKind::End && peek().offset < end) next();
    return std::string(sql_.substr(first.offset, end - first.offset));
  }

  // ---- names ----
  Name name() {
    const Token& t = peek();
    // The second field records whether the name was quoted. Unquoted reserved words are never
    // names, and syntax_error does not return.
    if (t.kind == TokenKind::QuotedIdentifier) return {next().value, true};
    if (t.kind == TokenKind::Identifier && !is_reserved(t)) return {next().value, false};
    syntax_error("esperava um nome");
  }
  // Lookahead only. It says whether the token ahead by ahead would be read as a name, without
  // consuming it.
  bool at_name(std::size_t ahead = 0) const {
    const Token& t = peek(ahead);
    return t.kind == TokenKind::QuotedIdentifier ||
           (t.kind == TokenKind::Identifier && !is_reserved(t));
  }
  std::vector<Name> name_chain() {
    std::vector<Name> chain{name()};
    // A dot is consumed only when a name follows it. In t.*, for example, the chain stops at t and
    // leaves ".*" for the caller to handle.
    while (peek().is_symbol(".") && at_name(1)) {
      next();
      chain.push_back(name());
    }
    return chain;
  }
  std::vector<Name> table_name() {
    const Token& at = peek();
    auto chain = name_chain();
    // At most schema.table. For example, a.b.c is refused.
    if (chain.size() > 2) unsupported("nome de tabela com mais que esquema e tabela", at);
    return chain;
  }
  std::optional<Name> optional_alias() {
    // AS is optional. Without it, only a token that could be a name is taken, so FROM or a comma
    // ends the item.
    if (accept_keyword("AS")) return name();
    if (at_name()) return name();
    return std::nullopt;
  }

  // ---- queries ----
  QueryPtr query() {
    // The resulting Query has one more term than operator, since operators[i] joins terms[i] and
    // terms[i + 1]. A single ORDER BY after the last term applies to the whole query.
    const Nesting nesting(*this);
    auto q = std::make_unique<Query>();
    if (accept_keyword("WITH")) {
      do {
        CommonTable ct;
        ct.name = name();
        if (accept_symbol("(")) {
          do ct.columns.push_back(name());
          while (accept_symbol(","));
          expect_symbol(")");
        }
        expect_keyword("AS");
        expect_symbol("(");
        ct.query = query();
        expect_symbol(")");
        q->with.push_back(std::move(ct));
      } while (accept_symbol(","));
    }
    q->terms.push_back(query_term());
    for (;;) {
      if (accept_keyword("UNION")) {
        q->operators.push_back(accept_keyword("ALL") ? SetOperator::UnionAll : SetOperator::Union);
      } else if (accept_keyword("INTERSECT")) {
        q->operators.push_back(SetOperator::Intersect);
      } else if (accept_keyword("MINUS")) {
        q->operators.push_back(SetOperator::Minus);
      } else {
        break;
      }
      q->terms.push_back(query_term());
    }
    if (accept_keyword("ORDER")) {
      if (at_keyword("SIBLINGS")) unsupported("ORDER SIBLINGS BY", peek());
      expect_keyword("BY");
      q->order_by = order_items();
    }
    // Names trailing clauses outside the subset, such as FETCH FIRST or OFFSET, instead of leaving
    // them to a later syntax error.
    refuse_known_clause();
    return q;
  }

  QueryTerm query_term() {
    QueryTerm term;
    // A parenthesized term is a full query, with its own WITH, set operators and ORDER BY.
    if (accept_symbol("(")) {
      term.nested = query();
      expect_symbol(")");
    } else {
      term.core = select_core();
    }
    return term;
  }

  std::unique_ptr<SelectCore> select_core() {
    expect_keyword("SELECT");
    auto core = std::make_unique<SelectCore>();
    // DISTINCT and UNIQUE mean the same thing. ALL is the default and is simply skipped.
    if (accept_keyword("DISTINCT") || accept_keyword("UNIQUE"))
      core->distinct = true;
    else
      accept_keyword("ALL");
    do core->items.push_back(select_item());
    while (accept_symbol(","));
    if (at_keyword("INTO")) unsupported("SELECT INTO", peek());
    expect_keyword("FROM");
    from_list(*core);
    if (accept_keyword("WHERE")) core->where = expression();
    // Sits where CONNECT BY or START WITH would appear, so those clauses get their name in the
    // message.
    refuse_known_clause();
    if (accept_keyword("GROUP")) {
      expect_keyword("BY");
      if (at_keyword("ROLLUP") || at_keyword("CUBE") || at_keyword("GROUPING"))
        unsupported("GROUP BY " + peek().value, peek());
      do core->group_by.push_back(expression());
      while (accept_symbol(","));
    }
    if (accept_keyword("HAVING")) core->having = expression();
    // Catches unsupported clauses that follow GROUP BY or HAVING.
    refuse_known_clause();
    return core;
  }

  SelectItem select_item() {
    SelectItem item;
    // A bare * leaves both expr and star_qualifier empty.
    if (accept_symbol("*")) return item;
    // name(.name)*.* : a qualified star
    std::size_t ahead = 0;
    // Looks ahead over name-dot pairs without consuming anything. For example, in s.t.*, the names
    // s and t are each followed by a dot, and then a * appears, so this is a qualified star.
    // Without a *, nothing has been consumed and the item is parsed as an expression.
    while (at_name(ahead) && peek(ahead + 1).is_symbol(".")) {
      ahead += 2;
      if (peek(ahead).is_symbol("*")) {
        // Consumes the names into star_qualifier and skips the dots between them. The loop stops
        // at the '*'.
        while (!peek().is_symbol("*")) {
          if (at_name())
            item.star_qualifier.push_back(name());
          else
            next();
        }
        next();
        if (item.star_qualifier.size() > 2)
          unsupported("* qualificado com mais que esquema e tabela", peek());
        return item;
      }
    }
    item.expr = expression();
    item.alias = optional_alias();
    return item;
  }

  void from_list(SelectCore& core) {
    // Items separated by commas get JoinKind::Comma. Only with commas alone can a (+) join be
    // planned.
    core.from.push_back(from_item(JoinKind::Comma));
    for (;;) {
      if (accept_symbol(",")) {
        core.from.push_back(from_item(JoinKind::Comma));
      } else if (at_keyword("JOIN") || at_keyword("INNER")) {
        accept_keyword("INNER");
        expect_keyword("JOIN");
        joined(core, JoinKind::Inner);
      } else if (at_keyword("LEFT")) {
        next();
        accept_keyword("OUTER");
        expect_keyword("JOIN");
        joined(core, JoinKind::Left);
      } else if (at_keyword("CROSS")) {
        next();
        expect_keyword("JOIN");
        core.from.push_back(from_item(JoinKind::Cross));
      } else {
        // Any other token ends the list. RIGHT, FULL, NATURAL and similar joins are named here
        // rather than being misread.
        refuse_known_clause();
        return;
      }
    }
  }

  void joined(SelectCore& core, JoinKind kind) {
    FromItem item = from_item(kind);
    // USING is refused. Every INNER or LEFT join must have an ON.
    if (at_keyword("USING")) unsupported("JOIN ... USING", peek());
    expect_keyword("ON");
    item.on = expression();
    core.from.push_back(std::move(item));
  }

  FromItem from_item(JoinKind join) {
    FromItem item;
    item.join = join;
    if (at_keyword("LATERAL")) unsupported("LATERAL", peek());
    // Only functions whose arguments are not a plain list are refused in FROM, and only when
    // followed by '('.
    if (peek().kind == TokenKind::Identifier &&
        contains(kUnsupportedSyntaxFunctions, peek().value) && peek(1).is_symbol("("))
      unsupported(peek().value + "() no FROM", peek());
    if (accept_symbol("(")) {
      item.subquery = query();
      expect_symbol(")");
    } else {
      item.table = table_name();
    }
    // Runs before the alias is read, so PIVOT, SAMPLE(, PARTITION( and an AS before a table alias
    // are named. Since AS is reserved, it would never be taken as an alias anyway.
    refuse_known_clause();
    if (at_name()) item.alias = name();
    return item;
  }

  std::vector<OrderItem> order_items() {
    std::vector<OrderItem> items;
    do {
      OrderItem o;
      o.expr = expression();
      // ASC is the default and is only skipped. NULLS must be followed by FIRST or LAST.
      if (accept_keyword("DESC"))
        o.descending = true;
      else
        accept_keyword("ASC");
      if (accept_keyword("NULLS")) {
        if (accept_keyword("FIRST"))
          o.nulls = NullsOrder::First;
        else if (accept_keyword("LAST"))
          o.nulls = NullsOrder::Last;
        else
          syntax_error("esperava FIRST ou LAST");
      }
      items.push_back(std::move(o));
    } while (accept_symbol(","));
    return items;
  }

  // ---- expressions ----
  ExprPtr finish(ExprPtr e, std::size_t first) {
    // Records the span of tokens consumed for this node, from first to the last token read. Result
    // columns without an alias are named from this span.
    e->first_token = first;
    e->last_token = pos_ - 1;
    return e;
  }
  ExprPtr binary(std::string op, ExprPtr left, ExprPtr right) {
    auto e = make(ExprKind::Binary);
    // The span starts at the left operand. For a + b, it covers from a through b.
    const std::size_t first = left->first_token;
    e->text = std::move(op);
    e->args.push_back(std::move(left));
    e->args.push_back(std::move(right));
    return finish(std::move(e), first);
  }

  ExprPtr expression() {
    // The lowest precedence level. Each OR adds a chain link rather than a frame, and the tree
    // leans left: a OR b OR c becomes OR(OR(a, b), c).
    const Nesting nesting(*this);
    auto left = conjunction();
    // A cost-0 guard whose deepen() charges one link per operator. All of those links are released
    // when this function returns.
    Nesting chain(*this, 0);
    while (accept_keyword("OR")) {
      chain.deepen();
      left = binary("OR", std::move(left), conjunction());
    }
    return left;
  }

  ExprPtr conjunction() {
    // AND binds tighter than OR, so a OR b AND c becomes OR(a, AND(b, c)).
    auto left = negation();
    Nesting chain(*this, 0);
    while (accept_keyword("AND")) {
      chain.deepen();
      left = binary("AND", std::move(left), negation());
    }
    return left;
  }

  ExprPtr negation() {
    const std::size_t first = pos_;
    // Each NOT recurses and costs a full level, so NOT NOT x is accepted.
    if (accept_keyword("NOT")) {
      const Nesting nesting(*this);
      auto e = make(ExprKind::Unary);
      e->text = "NOT";
      e->args.push_back(negation());
      return finish(std::move(e), first);
    }
    return comparison();
  }

  ExprPtr comparison() {
    const std::size_t first = pos_;
    // At most one comparison per operand. The writer receives != and ^= as <>.
    auto left = additive();
    static constexpr std::string_view kOps[] = {"=", "<>", "!=", "^=", "<", ">", "<=", ">="};
    for (std::string_view op : kOps) {
      if (peek().is_symbol(op)) {
        next();
        // After a comparison operator, ANY, SOME and ALL are refused.
        if (at_keyword("ANY") || at_keyword("SOME") || at_keyword("ALL"))
          unsupported("comparação ANY / SOME / ALL", peek());
        return binary(op == "!=" || op == "^=" ? "<>" : std::string(op), std::move(left),
                      additive());
      }
    }
    if (accept_keyword("IS")) {
      auto e = make(ExprKind::IsNull);
      e->negated = accept_keyword("NOT");
      // Only IS NULL and IS NOT NULL are supported. The negated flag records which.
      if (!accept_keyword("NULL")) unsupported("condição IS além de IS [NOT] NULL", peek());
      e->args.push_back(std::move(left));
      return finish(std::move(e), first);
    }
    // NOT after an operand is consumed only when IN, LIKE or BETWEEN follows. Otherwise it is left
    // in place and reported by a caller.
    const bool negated = at_keyword("NOT") &&
                         (at_keyword("IN", 1) || at_keyword("LIKE", 1) || at_keyword("BETWEEN", 1));
    if (negated) next();
    if (accept_keyword("BETWEEN")) {
      auto e = make(ExprKind::Between);
      e->negated = negated;
      e->args.push_back(std::move(left));
      // Both bounds are read at the additive level, so the AND between them is not taken as a
      // conjunction.
      e->args.push_back(additive());
      expect_keyword("AND");
      e->args.push_back(additive());
      return finish(std::move(e), first);
    }
    if (accept_keyword("LIKE")) {
      auto e = make(ExprKind::Like);
      e->negated = negated;
      // args holds the subject, the pattern and, only when ESCAPE is given, the escape text.
      e->args.push_back(std::move(left));
      e->args.push_back(additive());
      if (accept_keyword("ESCAPE")) e->args.push_back(additive());
      return finish(std::move(e), first);
    }
    if (accept_keyword("IN")) return in(std::move(left), negated, first);
    if (at_keyword("LIKEC") || at_keyword("LIKE2") || at_keyword("LIKE4") || at_keyword("MEMBER") ||
        at_keyword("SUBMULTISET"))
      unsupported("condição " + peek().value, peek());
    return left;
  }

  ExprPtr in(ExprPtr left, bool negated, std::size_t first) {
    expect_symbol("(");
    ExprPtr e;
    // InQuery keeps the subquery in query and the left operand as args[0]. InList keeps the left
    // operand as args[0] and the listed values after it.
    if (at_keyword("SELECT") || at_keyword("WITH")) {
      e = make(ExprKind::InQuery);
      e->query = query();
      e->args.push_back(std::move(left));
    } else {
      e = make(ExprKind::InList);
      e->args.push_back(std::move(left));
      do e->args.push_back(expression());
      while (accept_symbol(","));
    }
    expect_symbol(")");
    e->negated = negated;
    return finish(std::move(e), first);
  }

  ExprPtr additive() {
    auto left = multiplicative();
    Nesting chain(*this, 0);
    // +, - and || share one level and read left to right. For example, a || b + c becomes (a || b)
    // + c.
    while (peek().is_symbol("+") || peek().is_symbol("-") || peek().is_symbol("||")) {
      chain.deepen();
      std::string op = next().value;
      left = binary(std::move(op), std::move(left), multiplicative());
    }
    return left;
  }

  ExprPtr multiplicative() {
    auto left = unary();
    Nesting chain(*this, 0);
    // Binds tighter than +, -, and ||, so a + b * c becomes a + (b * c).
    while (peek().is_symbol("*") || peek().is_symbol("/")) {
      chain.deepen();
      std::string op = next().value;
      left = binary(std::move(op), std::move(left), unary());
    }
    return left;
  }

  ExprPtr unary() {
    const std::size_t first = pos_;
    // Each sign recurses and costs a full level, so - - 1 is accepted.
    if (peek().is_symbol("-") || peek().is_symbol("+")) {
      const Nesting nesting(*this);
      auto e = make(ExprKind::Unary);
      e->text = next().value;
      e->args.push_back(unary());
      return finish(std::move(e), first);
    }
    if (at_keyword("PRIOR")) unsupported("PRIOR", peek());
    return primary();
  }

  ExprPtr primary() {
    const std::size_t first = pos_;
    const Token& t = peek();
    switch (t.kind) {
      case TokenKind::Number: {
        // A literal too large for Oracle's number is refused with Oracle's error message.
        if (oracle::literal_overflows(t.value))
          throw Unsupported("ORA-01426: numeric overflow (" + position_of(t) + ")");
        auto e = make(ExprKind::Number);
        e->text = next().value;
        return finish(std::move(e), first);
      }
      case TokenKind::String: {
        // An empty string literal becomes a Null node, because Oracle has no empty text.
        auto e = make(t.value.empty() ? ExprKind::Null : ExprKind::String);
        e->text = next().value;
        return finish(std::move(e), first);
      }
      case TokenKind::Parameter: {
        auto e = make(ExprKind::Parameter);
        e->text = next().value;
        return finish(std::move(e), first);
      }
      case TokenKind::Symbol:
        // Only '(' can begin an expression among symbols. syntax_error does not return, so no case
        // falls through to the next.
        if (accept_symbol("(")) return parenthesized(first);
        syntax_error("esperava uma expressão");
      case TokenKind::End:
        syntax_error("esperava uma expressão");
      case TokenKind::Identifier:
        // An identifier that opens no keyword form falls through and is read as a name or call,
        // just like a quoted identifier.
        if (auto e = keyword_primary(first)) return e;
        break;
      case TokenKind::QuotedIdentifier:
        break;
    }
    return name_or_call(first);
  }

  ExprPtr parenthesized(std::size_t first) {
    // A '(' that directly opens SELECT or WITH is a scalar subquery. Otherwise it holds one
    // expression, and a row-value list is refused.
    if (at_keyword("SELECT") || at_keyword("WITH")) {
      auto e = make(ExprKind::Subquery);
      e->query = query();
      expect_symbol(")");
      return finish(std::move(e), first);
    }
    auto inner = expression();
    if (peek().is_symbol(",")) unsupported("lista de expressões (valor de linha)", peek());
    expect_symbol(")");
    // The span grows to take the parentheses in, as Oracle's column naming does.
    inner->first_token = first;
    inner->last_token = pos_ - 1;
    return inner;
  }

  // Expressions that begin with a keyword; nullptr when the identifier is an ordinary name.
  ExprPtr keyword_primary(std::size_t first) {
    const Token& t = peek();
    // DATE and TIMESTAMP are not in kReserved. When no string follows them, they are read as
    // ordinary names.
    if (t.value == "NULL") {
      next();
      return finish(make(ExprKind::Null), first);
    }
    if (t.value == "CASE") return case_expression(first);
    if (t.value == "EXISTS" && peek(1).is_symbol("(")) {
      next();
      next();
      auto e = make(ExprKind::Exists);
      e->query = query();
      expect_symbol(")");
      return finish(std::move(e), first);
    }
    if ((t.value == "DATE" || t.value == "TIMESTAMP") && peek(1).kind == TokenKind::String)
      return date_literal(first);
    if (t.value == "INTERVAL" && peek(1).kind == TokenKind::String)
      unsupported("literal INTERVAL", t);
    // Any other reserved word cannot start an expression. Non-reserved identifiers return nullptr,
    // and the caller treats them as a name or call.
    if (is_reserved(t)) syntax_error("esperava uma expressão");
    return nullptr;
  }

  ExprPtr date_literal(std::size_t first) {
    const Token& kw = next();
    const Token& lit = next();
    const std::string& s = lit.value;
    // DATE needs exactly the form YYYY-MM-DD. TIMESTAMP also accepts that bare form, meaning
    // midnight, or adds " HH:MI:SS" with an optional "." and a run of digits.
    bool ok = s.size() >= 10 && s[4] == '-' && s[7] == '-';
    const int y = digits(s, 0, 4, ok), m = digits(s, 5, 2, ok), d = digits(s, 8, 2, ok);
    int hh = 0, mi = 0, ss = 0;
    if (kw.value == "TIMESTAMP" && s.size() > 10) {
      ok = ok && s.size() >= 19 && s[10] == ' ' && s[13] == ':' && s[16] == ':';
      hh = digits(s, 11, 2, ok);
      mi = digits(s, 14, 2, ok);
      ss = digits(s, 17, 2, ok);
      if (s.size() > 19) {  // fractions of a second are dropped, as in a DATE column
        ok = ok && s[19] == '.' && all_digits(std::string_view(s).substr(20));
      }
    } else {
      ok = ok && s.size() == 10;
    }
    auto e = make(ExprKind::Date);
    // A bad format and an invalid_argument from DateTime::from_parts both become the same syntax
    // error naming the literal.
    try {
      if (!ok) throw std::invalid_argument("format");
      e->date_value = DateTime::from_parts(y, m, d, hh, mi, ss).days();
    } catch (const std::invalid_argument&) {
      throw Unsupported("erro de sintaxe SQL: literal " + kw.value + " inválido (" +
                        position_of(kw) + ")");
    }
    return finish(std::move(e), first);
  }

  ExprPtr case_expression(std::size_t first) {
    next();  // CASE
    // For CASE x WHEN 1 THEN 'a' ELSE 'b' END, args becomes [x, 1, 'a', 'b'] with has_operand and
    // has_else both set. The flags tell readers where the WHEN/THEN pairs begin and end.
    auto e = make(ExprKind::Case);
    if (!at_keyword("WHEN")) {
      e->has_operand = true;
      e->args.push_back(expression());
    }
    // At least one WHEN is required, with or without an operand.
    if (!at_keyword("WHEN")) syntax_error("esperava WHEN");
    while (accept_keyword("WHEN")) {
      e->args.push_back(expression());
      expect_keyword("THEN");
      e->args.push_back(expression());
    }
    if (accept_keyword("ELSE")) {
      e->has_else = true;
      e->args.push_back(expression());
    }
    expect_keyword("END");
    return finish(std::move(e), first);
  }

  ExprPtr name_or_call(std::size_t first) {
    const Token& start = peek();
    auto chain = name_chain();
    // Three tokens of lookahead tell a (+) marker from a call. Otherwise col(+) would be read as a
    // call to col.
    const bool outer_marker =
        peek().is_symbol("(") && peek(1).is_symbol("+") && peek(2).is_symbol(")");
    if (peek().is_symbol("(") && !outer_marker) return call(std::move(chain), first, start);
    // Only single unquoted names are checked against kUnsupportedNames, so a quoted or qualified
    // name passes through.
    if (chain.size() == 1 && !chain[0].quoted && contains(kUnsupportedNames, chain[0].text))
      unsupported(chain[0].text, start);
    // A qualified * is valid only as a select item, which select_item handles before reaching
    // here.
    if (peek().is_symbol(".") && peek(1).is_symbol("*")) syntax_error("'*' não é permitido aqui");
    auto e = make(ExprKind::Name);
    e->chain = std::move(chain);
    // The marker's three tokens are consumed, so the node's span includes "(+)".
    if (outer_marker) {
      next();
      next();
      next();
      e->outer = true;
    }
    return finish(std::move(e), first);
  }

  ExprPtr call(std::vector<Name> chain, std::size_t first, const Token& start) {
    // Only a single unquoted name can be a built-in function. Qualified or quoted calls are never
    // refused or special-cased here.
    const bool builtin_name = chain.size() == 1 && !chain[0].quoted;
    if (builtin_name && contains(kUnsupportedSyntaxFunctions, chain[0].text))
      unsupported("função " + chain[0].text, start);
    next();  // (
    if (builtin_name && chain[0].text == "TRIM") return trim(first);
    auto e = make(ExprKind::Call);
    e->chain = std::move(chain);
    // COUNT(*)-style calls set star and have no args. An empty argument list is also accepted.
    if (accept_symbol("*")) {
      e->star = true;
    } else if (!peek().is_symbol(")")) {
      if (accept_keyword("DISTINCT") || accept_keyword("UNIQUE"))
        e->distinct = true;
      else
        accept_keyword("ALL");
      do e->args.push_back(expression());
      while (accept_symbol(","));
    }
    expect_symbol(")");
    // Clauses after a call's parentheses other than OVER are refused.
    if (at_keyword("WITHIN")) unsupported("WITHIN GROUP", peek());
    if (at_keyword("KEEP")) unsupported("KEEP (DENSE_RANK ...)", peek());
    if (accept_keyword("OVER")) e->over = window();
    return finish(std::move(e), first);
  }

  ExprPtr trim(std::size_t first) {
    // The subject always ends up in args[0] and the set, when given, in args[1]. For example,
    // TRIM(x) gives [x], TRIM('a' FROM x) gives [x, 'a'], and TRIM(LEADING FROM x) gives [x]. text
    // holds the side, defaulting to BOTH.
    auto e = make(ExprKind::Trim);
    e->text = "BOTH";
    bool from_form = false;
    if (at_keyword("LEADING") || at_keyword("TRAILING") || at_keyword("BOTH")) {
      e->text = next().value;
      from_form = true;
    }
    ExprPtr set;
    if (from_form && at_keyword("FROM")) {
      next();
    } else {
      set = expression();
      if (accept_keyword("FROM")) {
        from_form = true;
      } else if (from_form) {
        // After LEADING, TRAILING or BOTH with a set, FROM is required.
        syntax_error("esperava FROM");
      }
    }
    if (from_form) {
      e->args.push_back(expression());
      if (set) e->args.push_back(std::move(set));
    } else {
      e->args.push_back(std::move(set));
    }
    expect_symbol(")");
    return finish(std::move(e), first);
  }

  std::unique_ptr<Window> window() {
    auto w = std::make_unique<Window>();
    // OVER followed by a name, rather than '(', is a named window and is refused.
    if (at_name()) unsupported("janela com nome", peek());
    expect_symbol("(");
    if (accept_keyword("PARTITION")) {
      expect_keyword("BY");
      do w->partition.push_back(expression());
      while (accept_symbol(","));
    }
    if (accept_keyword("ORDER")) {
      expect_keyword("BY");
      w->order = order_items();
    }
    if (at_keyword("ROWS") || at_keyword("RANGE")) {
      WindowFrame f;
      // A single bound fills only start. BETWEEN fills both start and end.
      f.rows = next().value == "ROWS";
      if (accept_keyword("BETWEEN")) {
        f.start = frame_bound();
        expect_keyword("AND");
        f.end = frame_bound();
      } else {
        f.start = frame_bound();
      }
      w->frame = std::move(f);
    }
    expect_symbol(")");
    return w;
  }

  FrameBound frame_bound() {
    FrameBound b;
    if (accept_keyword("UNBOUNDED")) {
      if (accept_keyword("PRECEDING"))
        b.kind = FrameBound::Kind::UnboundedPreceding;
      else if (accept_keyword("FOLLOWING"))
        b.kind = FrameBound::Kind::UnboundedFollowing;
      else
        syntax_error("esperava PRECEDING ou FOLLOWING");
    } else if (accept_keyword("CURRENT")) {
      expect_keyword("ROW");
      b.kind = FrameBound::Kind::CurrentRow;
    } else {
      // The offset is read at the additive level, so the AND of BETWEEN ... AND ... is left for
      // window().
      b.offset = additive();
      if (accept_keyword("PRECEDING"))
        b.kind = FrameBound::Kind::Preceding;
      else if (accept_keyword("FOLLOWING"))
        b.kind = FrameBound::Kind::Following;
      else
        syntax_error("esperava PRECEDING ou FOLLOWING");
    }
    return b;
  }

  const std::vector<Token>& t_;
  std::string_view sql_;
  // Index of the next token to read. It never goes past the last token.
  std::size_t pos_ = 0;
  // The nesting cost now open. Only Nesting changes it, and kBudget bounds it.
  int depth_ = 0;
};

}  // namespace

// One Parser per call. sql must be the text the tokens were scanned from, since password() reads
// it at their offsets.
Statement parse(const std::vector<Token>& tokens, std::string_view sql) {
  return Parser(tokens, sql).statement();
}

}  // namespace calha::dialect
