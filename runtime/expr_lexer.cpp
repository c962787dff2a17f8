/*
 * Cuts an expression text into tokens in one pass from left to right, choosing a branch by the
 * current character and the one after it. Each branch moves i past what it consumed. A complete
 * list ends with an End token, which the parser needs to know where to stop. On failure the tokens
 * found so far stay in out.
 */
#include "runtime/expr_lexer.h"

#include "runtime/text.h"

namespace tavro::expr {

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isNameChar(char c) { return isNameStart(c) || isDigit(c); }
char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
}  // namespace

bool tokenize(std::string_view s, std::vector<Token>& out) {
  std::size_t i = 0;
  // Copies the spelling before moving i, since the substring starts at i.
  auto punct = [&](Tok t, std::size_t len) {
    out.push_back({t, std::string(s.substr(i, len))});
    i += len;
  };
  while (i < s.size()) {
    char c = s[i];
    // A zero character stands in past the end, so the look-ahead never reads outside the text.
    char next = i + 1 < s.size() ? s[i + 1] : '\0';
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ++i;
    } else if (isDigit(c) || (c == '.' && isDigit(next))) {
      std::size_t start = i;
      while (i < s.size() && isDigit(s[i])) ++i;
      // The dot belongs to the number only when a digit follows it. For ".5" the loop above reads
      // nothing and the fraction is taken here; "1." leaves its dot to the next round, which
      // refuses it.
      if (i < s.size() && s[i] == '.' && i + 1 < s.size() && isDigit(s[i + 1])) {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i;
      }
      std::string_view spelled = s.substr(start, i - start);
      out.push_back({Tok::Number, std::string(spelled), text::numericValue(spelled)});
    } else if (c == '.') {
      // .T. .F. (and .Y. .N.), any case
      char l = upperAscii(next);
      if (i + 2 >= s.size() || s[i + 2] != '.' || (l != 'T' && l != 'F' && l != 'Y' && l != 'N'))
        return false;
      out.push_back({Tok::Logical, (l == 'T' || l == 'Y') ? "T" : "F"});
      i += 3;
    } else if (c == '\'' || c == '"') {
      // Only the same quote character closes a string, so the other kind may stand inside it;
      // there is no escape.
      std::size_t close = s.find(c, i + 1);
      if (close == std::string_view::npos) return false;
      out.push_back({Tok::String, std::string(s.substr(i + 1, close - i - 1))});
      i = close + 1;
    } else if (isNameStart(c)) {
      std::size_t start = i;
      while (i < s.size() && isNameChar(s[i])) ++i;
      out.push_back({Tok::Name, std::string(s.substr(start, i - start))});
    } else if (c == ':' && next == '=') {
      // Has to be tested before the single colon, or the "=" left over would be refused.
      punct(Tok::Assign, 2);
    } else if (c == '-' && next == '>') {
      punct(Tok::Arrow, 2);
    } else {
      switch (c) {
        case '(': punct(Tok::LParen, 1); break;
        case ')': punct(Tok::RParen, 1); break;
        case '{': punct(Tok::LBrace, 1); break;
        case '}': punct(Tok::RBrace, 1); break;
        case ',': punct(Tok::Comma, 1); break;
        case '|': punct(Tok::Bar, 1); break;
        case ':': punct(Tok::Colon, 1); break;
        case '+': punct(Tok::Plus, 1); break;
        case '-': punct(Tok::Minus, 1); break;
        case '*': punct(Tok::Star, 1); break;
        case '/': punct(Tok::Slash, 1); break;
        default: return false;
      }
    }
  }
  out.push_back({Tok::End, ""});
  return true;
}

}  // namespace tavro::expr
