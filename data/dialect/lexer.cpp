// A hand-written scanner over the Oracle subset: it keeps the raw text of every token (result
// column names of expressions are made from it) and refuses what it cannot place, naming the
// construct and the position only.
#include "data/dialect/lexer.h"

#include "core/text.h"
#include "data/dialect/unsupported.h"

namespace calha::dialect {
namespace {

// Any byte at or above 0x80 counts as a letter, so each byte of an accented letter can start or
// continue a name without being decoded.
bool is_name_start(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80;
}
// A digit, _, $ or # may continue a name but not start one, so 1ABC scans as the number 1 followed
// by the identifier ABC.
bool is_name_char(unsigned char c) {
  return is_name_start(c) || (c >= '0' && c <= '9') || c == '_' || c == '$' || c == '#';
}
bool is_digit(char c) { return c >= '0' && c <= '9'; }

class Lexer {
 public:
  explicit Lexer(std::string_view sql) : sql_(sql) {}

  // Each pass skips blanks and comments, records the offset, line and 1-based column, then scans
  // one token. At the end of the text a last token with empty raw text is appended, so the list is
  // never empty.
  std::vector<Token> run() {
    std::vector<Token> tokens;
    tokens.reserve(sql_.size() / 4 + 1);
    for (;;) {
      skip_blanks_and_comments();
      Token t;
      t.offset = pos_;
      t.line = line_;
      t.column = static_cast<int>(pos_ - line_start_) + 1;
      if (pos_ >= sql_.size()) {
        tokens.push_back(std::move(t));
        return tokens;
      }
      scan(t);
      // raw is the exact source slice, quotes and prefixes included, and column names are built
      // from it. value holds the unquoted or upper-cased form.
      t.raw = sql_.substr(t.offset, pos_ - t.offset);
      tokens.push_back(std::move(t));
    }
  }

 private:
  // The message carries only the construct and its line and column, never the statement text.
  [[noreturn]] void fail(const std::string& what, const Token& at) const {
    throw Unsupported(what + " (" + position_of(at) + ")");
  }

  // Past the end this returns '\0', which matches no digit, quote or symbol, so lookahead near the
  // last character stays inside the text.
  char peek(std::size_t ahead = 0) const {
    return pos_ + ahead < sql_.size() ? sql_[pos_ + ahead] : '\0';
  }

  // Every move of pos_ goes through here, which keeps line_ and line_start_ in step. After a
  // newline, columns count from the byte that follows it.
  void advance() {
    if (sql_[pos_] == '\n') {
      ++line_;
      line_start_ = pos_ + 1;
    }
    ++pos_;
  }

  void skip_blanks_and_comments() {
    while (pos_ < sql_.size()) {
      const char c = sql_[pos_];
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
        advance();
      } else if (c == '-' && peek(1) == '-') {
        while (pos_ < sql_.size() && sql_[pos_] != '\n' && sql_[pos_] != '\r') advance();
      } else if (c == '/' && peek(1) == '*') {
        Token at;
        at.line = line_;
        at.column = static_cast<int>(pos_ - line_start_) + 1;
        const std::size_t end = sql_.find("*/", pos_ + 2);
        if (end == std::string_view::npos)
          fail("erro de sintaxe SQL: comentário sem o */ final", at);
        while (pos_ < end + 2) advance();
      } else {
        return;
      }
    }
  }

  void scan(Token& t) {
    const char c = sql_[pos_];
    if (c == '\'') return scan_string(t);
    if (c == '"') return scan_quoted_identifier(t);
    if (is_digit(c) || (c == '.' && is_digit(peek(1)))) return scan_number(t);
    if (c == ':') return scan_parameter(t);
    if (is_name_start(static_cast<unsigned char>(c))) {
      if ((c == 'q' || c == 'Q') && peek(1) == '\'')
        fail("construção SQL não suportada: texto literal q'...'", t);
      // t.offset was set before the N, so raw keeps the prefix while value holds only the text.
      if ((c == 'n' || c == 'N') && peek(1) == '\'') {  // national text: the same text here
        advance();
        return scan_string(t);
      }
      return scan_identifier(t);
    }
    scan_symbol(t);
  }

  void scan_string(Token& t) {
    t.kind = TokenKind::String;
    advance();
    for (;;) {
      if (pos_ >= sql_.size()) fail("erro de sintaxe SQL: texto literal sem a aspa final", t);
      // A doubled quote yields one quote: 'it''s' gives the value it's and the raw text 'it''s'.
      if (sql_[pos_] == '\'') {
        if (peek(1) != '\'') break;
        t.value += '\'';
        advance();
        advance();
        continue;
      }
      t.value += sql_[pos_];
      advance();
    }
    // The loop stops on the closing quote, and this steps over it.
    advance();
  }

  void scan_quoted_identifier(Token& t) {
    t.kind = TokenKind::QuotedIdentifier;
    advance();
    const std::size_t start = pos_;
    while (pos_ < sql_.size() && sql_[pos_] != '"') advance();
    if (pos_ >= sql_.size()) fail("erro de sintaxe SQL: nome entre aspas sem a aspa final", t);
    if (pos_ == start) fail("erro de sintaxe SQL: nome entre aspas vazio", t);
    t.value = std::string(sql_.substr(start, pos_ - start));
    advance();
  }

  void scan_number(Token& t) {
    t.kind = TokenKind::Number;
    const std::size_t start = pos_;
    while (is_digit(peek())) advance();
    // A dot followed by another dot is left alone, so 1..5 scans as 1, then the symbol '.', then
    // .5.
    if (peek() == '.' && peek(1) != '.') {
      advance();
      while (is_digit(peek())) advance();
    }
    // An exponent needs a digit after e or after its sign. 1E5 is one number, but 1E is 1 followed
    // by the identifier E.
    if ((peek() == 'e' || peek() == 'E') &&
        (is_digit(peek(1)) || ((peek(1) == '+' || peek(1) == '-') && is_digit(peek(2))))) {
      advance();
      if (peek() == '+' || peek() == '-') advance();
      while (is_digit(peek())) advance();
    }
    t.value = std::string(sql_.substr(start, pos_ - start));
  }

  void scan_parameter(Token& t) {
    // := is checked before ':' is consumed, so it is refused as an assignment rather than as a
    // parameter without a name.
    if (peek(1) == '=') fail("construção SQL não suportada: atribuição PL/SQL :=", t);
    advance();
    const std::size_t start = pos_;
    while (pos_ < sql_.size() && is_name_char(static_cast<unsigned char>(sql_[pos_]))) advance();
    if (pos_ == start) fail("erro de sintaxe SQL: ':' sem o nome do parâmetro", t);
    t.kind = TokenKind::Parameter;
    // Parameter names are upper-cased in ASCII only, unlike identifiers, which are upper-cased in
    // Latin.
    t.value = to_upper_ascii(sql_.substr(start, pos_ - start));  // as the data layer matches them
  }

  void scan_identifier(Token& t) {
    const std::size_t start = pos_;
    while (pos_ < sql_.size() && is_name_char(static_cast<unsigned char>(sql_[pos_]))) advance();
    t.kind = TokenKind::Identifier;
    t.value = to_upper_latin(sql_.substr(start, pos_ - start));  // ção is ÇÃO, as on Oracle
  }

  void scan_symbol(Token& t) {
    // Two-character operators are tried first, so <= is never read as < followed by =.
    static constexpr std::string_view kTwo[] = {"||", "<>", "!=", "^=", "<=", ">="};
    t.kind = TokenKind::Symbol;
    for (std::string_view two : kTwo) {
      if (sql_.substr(pos_, 2) == two) {
        t.value = std::string(two);
        advance();
        advance();
        return;
      }
    }
    const char c = sql_[pos_];
    static constexpr std::string_view kOne = "(),.;+-*/=<>";
    // Only @ and ? get their own messages; any other stray character is a plain syntax error.
    if (kOne.find(c) == std::string_view::npos) {
      if (c == '@') fail("construção SQL não suportada: database link (@)", t);
      if (c == '?') fail("construção SQL não suportada: parâmetro posicional '?'", t);
      fail("erro de sintaxe SQL: caractere inesperado", t);
    }
    t.value = std::string(1, c);
    advance();
  }

  std::string_view sql_;
  std::size_t pos_ = 0;
  int line_ = 1;
  std::size_t line_start_ = 0;
};

}  // namespace

std::vector<Token> tokenize(std::string_view sql) { return Lexer(sql).run(); }

// Columns count bytes from the start of the line, not characters.
std::string position_of(const Token& token) {
  return "linha " + std::to_string(token.line) + ", coluna " + std::to_string(token.column);
}

}  // namespace calha::dialect
