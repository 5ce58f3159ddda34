// Tokens of Oracle SQL text: names, literals, :name parameters and symbols, with comments and
// blanks dropped. Both the translator and the parameter scan for Oracle back ends read these, so
// a parameter is found exactly where the translator sees one (never inside strings or comments).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace calha::dialect {

enum class TokenKind {
  Identifier,        // value: upper case, accented letters too
  QuotedIdentifier,  // value: as written, without the quotes
  String,            // value: the text, quotes undoubled
  Number,            // value: as written
  Parameter,         // value: the name in upper case (ASCII letters), without the colon
  Symbol,            // value: the operator or punctuation ("(", "||", "<>", ...)
  End,
};

struct Token {
  TokenKind kind = TokenKind::End;
  std::string value;
  std::string_view raw;  // the token as it stands in the source
  std::size_t offset = 0;
  int line = 1;
  int column = 1;

  bool is_symbol(std::string_view s) const { return kind == TokenKind::Symbol && value == s; }
  bool is_keyword(std::string_view k) const { return kind == TokenKind::Identifier && value == k; }
};

// Throws Unsupported on text that is not Oracle SQL (unterminated strings, stray characters).
// The last token is always End.
std::vector<Token> tokenize(std::string_view sql);

// "line L, column C" for error messages.
std::string position_of(const Token& token);

}  // namespace calha::dialect
