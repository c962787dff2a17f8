// Tokens of an expression text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavro::expr {

enum class Tok {
  Number, String, Logical, Name,
  LParen, RParen, LBrace, RBrace, Comma, Bar, Colon, Assign, Arrow,
  Plus, Minus, Star, Slash,
  End,
};

struct Token {
  Tok kind;
  std::string text;  // Name as written, String contents, Logical "T" or "F"
  double number = 0;
};

// Splits the text; false for a character the language does not know or an unclosed quote.
bool tokenize(std::string_view text, std::vector<Token>& out);

}  // namespace tavro::expr
