/*
 * Builds the expression tree by recursive descent, with one method for each level of precedence
 * calling the next tighter one. parse tokenizes the text, limits the number of tokens and starts
 * whole, which insists that nothing follows the expression. The methods share the position pos_,
 * which only moves forward, so each choice is made from the token at hand. A mismatch throws
 * SyntaxError, which parse turns into nullptr.
 */
#include "runtime/expr_parser.h"

#include "platform/codepage/cp850.h"
#include "runtime/expr_lexer.h"

namespace tavro::expr {

namespace {

struct SyntaxError {};
// The End token counts too, which leaves 4095 for the text itself.
constexpr std::size_t kMaxTokens = 4096;

// Recursive descent, lowest precedence first:
//   assign   := postfix ":=" assign | additive
//   additive := term (("+" | "-") term)*
//   term     := unary (("*" | "/") unary)*
//   unary    := "-" unary | "+" unary | postfix
//   postfix  := primary (":" NAME ["(" args ")"])*
class Parser {
 public:
  explicit Parser(std::vector<Token> tokens) : t_(std::move(tokens)) {}

  NodePtr whole() {
    NodePtr n = assign();
    expect(Tok::End);
    return n;
  }

 private:
  static constexpr int kMaxDepth = 200;  // nesting beyond this is no system text

  // Stays in range because the list ends with End, and only whole steps past that token, as its
  // last act.
  const Token& peek() const { return t_[pos_]; }
  bool at(Tok k) const { return peek().kind == k; }
  bool accept(Tok k) {
    if (!at(k)) return false;
    ++pos_;
    return true;
  }
  void expect(Tok k) {
    if (!accept(k)) throw SyntaxError{};
  }
  static NodePtr node(Kind k) {
    auto n = std::make_unique<Node>();
    n->kind = k;
    return n;
  }

  // Counts nesting for as long as the guard lives. assign and unary hold one each, and every
  // recursion passes through one of them. A parenthesis costs two levels, so 99 nested pairs
  // around a number reach exactly 200 and one more pair is refused.
  struct Depth {
    explicit Depth(int& d) : d_(d) {
      if (++d_ > kMaxDepth) throw SyntaxError{};
    }
    ~Depth() { --d_; }
    int& d_;
  };

  NodePtr assign() {
    Depth guard(depth_);
    // The left side is parsed as an ordinary expression and checked only once ":=" is seen, so "3
    // := 4" fails at the check and not earlier.
    NodePtr left = additive();
    if (!accept(Tok::Assign)) return left;
    if (left->kind != Kind::Name && left->kind != Kind::Property) throw SyntaxError{};
    NodePtr n = node(Kind::Assign);
    n->kids.push_back(std::move(left));
    // Recursing here groups to the right: in "a := b := 1" the inner assignment is the value given
    // to a.
    n->kids.push_back(assign());
    return n;
  }

  NodePtr binary(char op, NodePtr l, NodePtr r) {
    NodePtr n = node(Kind::Binary);
    n->op = op;
    n->kids.push_back(std::move(l));
    n->kids.push_back(std::move(r));
    return n;
  }

  // The loop puts the tree so far on the left, so "10 - 4 - 3" becomes (10 - 4) - 3, which is 3.
  NodePtr additive() {
    NodePtr left = term();
    for (;;) {
      if (accept(Tok::Plus)) left = binary('+', std::move(left), term());
      else if (accept(Tok::Minus)) left = binary('-', std::move(left), term());
      else return left;
    }
  }

  // Operands come from unary, so a sign may follow the operator directly, as in "-2 * -3".
  NodePtr term() {
    NodePtr left = unary();
    for (;;) {
      if (accept(Tok::Star)) left = binary('*', std::move(left), unary());
      else if (accept(Tok::Slash)) left = binary('/', std::move(left), unary());
      else return left;
    }
  }

  NodePtr unary() {
    Depth guard(depth_);
    if (accept(Tok::Minus)) {
      NodePtr n = node(Kind::Negate);
      n->kids.push_back(unary());
      return n;
    }
    // A plus sign leaves no node behind, so unlike minus it does not require a number when run.
    if (accept(Tok::Plus)) return unary();
    return postfix();
  }

  NodePtr postfix() {
    NodePtr n = primary();
    // Each round wraps the result so far as kids[0] of a new node, so "a:b:c" reads c from the
    // result of a:b.
    while (accept(Tok::Colon)) {
      if (!at(Tok::Name)) throw SyntaxError{};
      std::string member = t_[pos_++].text;
      // accept also consumes the "(", so a Send node goes straight on to its arguments.
      NodePtr m = node(accept(Tok::LParen) ? Kind::Send : Kind::Property);
      m->name = member;
      m->kids.push_back(std::move(n));
      if (m->kind == Kind::Send) args(Tok::RParen, m->kids);
      n = std::move(m);
    }
    return n;
  }

  // Positions up to `close`; an empty position counts ("f(,,5)" has three).
  void args(Tok close, std::vector<NodePtr>& out) {
    // Closing at once means no positions at all. Otherwise one is pushed before each comma and one
    // before the close, so "(,)" gives two empty ones.
    if (accept(close)) return;
    for (;;) {
      if (at(Tok::Comma) || at(close)) out.push_back(node(Kind::Empty));
      else out.push_back(assign());
      if (accept(close)) return;
      expect(Tok::Comma);
    }
  }

  NodePtr primary() {
    const Token& tok = peek();
    switch (tok.kind) {
      case Tok::Number: {
        NodePtr n = node(Kind::Literal);
        n->value = Value(tok.number);
        ++pos_;
        return n;
      }
      case Tok::String: {
        NodePtr n = node(Kind::Literal);
        n->value = Value(tok.text);
        ++pos_;
        return n;
      }
      case Tok::Logical: {
        NodePtr n = node(Kind::Literal);
        n->value = Value(tok.text == "T");
        ++pos_;
        return n;
      }
      case Tok::Name: return named();
      case Tok::LParen: {
        ++pos_;
        NodePtr n = node(Kind::List);
        // Unlike an argument list, parentheses need at least one expression and allow no empty
        // position.
        n->kids.push_back(assign());
        while (accept(Tok::Comma)) n->kids.push_back(assign());
        expect(Tok::RParen);
        // A single expression comes back without its List node, so "(a) := 1" still has a Name as
        // its target. The move is needed because a unique_ptr inside a vector cannot be copied.
        if (n->kids.size() == 1) return std::move(n->kids.front());
        return n;
      }
      case Tok::LBrace: {
        ++pos_;
        if (accept(Tok::Bar)) return block();
        NodePtr n = node(Kind::Array);
        args(Tok::RBrace, n->kids);
        return n;
      }
      default: throw SyntaxError{};
    }
  }

  // The token after the name decides: "(" makes a call and "->" a field. NIL is tested only after
  // those, so it is special just when it stands alone.
  NodePtr named() {
    std::string name = t_[pos_++].text;
    if (accept(Tok::LParen)) {
      NodePtr n = node(Kind::Call);
      n->name = name;
      args(Tok::RParen, n->kids);
      return n;
    }
    if (accept(Tok::Arrow)) {
      if (!at(Tok::Name)) throw SyntaxError{};
      NodePtr n = node(Kind::Field);
      n->alias = name;
      n->name = t_[pos_++].text;
      return n;
    }
    if (cp850::upper(name) == "NIL") return node(Kind::Literal);
    NodePtr n = node(Kind::Name);
    n->name = name;
    return n;
  }

  // After "{|": parameters, "|", then a list of expressions and "}".
  NodePtr block() {
    NodePtr n = node(Kind::Block);
    // A second bar right after the first, as in "{|| 1}", means there are no parameters.
    if (!accept(Tok::Bar)) {
      for (;;) {
        if (!at(Tok::Name)) throw SyntaxError{};
        n->params.push_back(t_[pos_++].text);
        if (accept(Tok::Bar)) break;
        expect(Tok::Comma);
      }
    }
    // The body needs at least one expression, so "{||}" does not compile.
    n->kids.push_back(assign());
    while (accept(Tok::Comma)) n->kids.push_back(assign());
    expect(Tok::RBrace);
    return n;
  }

  std::vector<Token> t_;
  std::size_t pos_ = 0;
  int depth_ = 0;
};

}  // namespace

NodePtr parse(std::string_view text) {
  std::vector<Token> tokens;
  // Operator chains nest the tree without nesting the parser; a bound on the tokens
  // keeps running a tree within the stack.
  if (!tokenize(text, tokens) || tokens.size() > kMaxTokens) return nullptr;
  try {
    return Parser(std::move(tokens)).whole();
  } catch (const SyntaxError&) {
    return nullptr;
  }
}

}  // namespace tavro::expr
