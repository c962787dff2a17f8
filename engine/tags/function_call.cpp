/*
 * Turns a bracketed tag such as [*LS(8)] into an operation and its literal arguments.
 * parseFunctionTag strips the bracket, looks up the name before the first parenthesis and gives
 * the rest to LiteralReader, which moves one position from left to right. Its list and literal
 * methods call each other to read nested arrays. A failure at any step gives no call at all, never
 * one with part of its arguments.
 */
#include "engine/tags/function_call.h"

#include "runtime/text.h"

namespace tavro::engine {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (asciiUpper(a[i]) != asciiUpper(b[i])) return false;
  return true;
}

// The table is matched exactly, so "box" or a name followed by a blank finds nothing, while "cb"
// and "bmp" are accepted.
std::optional<FunctionOp> operationNamed(std::string_view name) {
  static constexpr struct {
    std::string_view name;
    FunctionOp op;
  } exact[] = {
      {"SETPEN", FunctionOp::SetPen}, {"LINE", FunctionOp::Line},      {"BOX", FunctionOp::Box},
      {"FILLRECT", FunctionOp::FillRect}, {"ARC", FunctionOp::Arc},    {"ELLIPSE", FunctionOp::Ellipse},
      {"LS", FunctionOp::LineSpacing},   {"CPI", FunctionOp::Pitch},   {"FON", FunctionOp::Font},
  };
  for (const auto& e : exact)
    if (name == e.name) return e.op;
  // The barcode and picture tags are routines of their own, named in any letter case.
  if (equalsIgnoringCase(name, "CB")) return FunctionOp::Barcode;
  if (equalsIgnoringCase(name, "BMP")) return FunctionOp::Picture;
  return std::nullopt;
}

// A recursive-descent reader of literal argument lists.
class LiteralReader {
 public:
  explicit LiteralReader(std::string_view text) : s_(text) {}

  // Positions up to `close`, which is consumed.
  bool list(char close, int depth, std::vector<Value>& out) {
    skipBlanks();
    // Tested before the loop so that "()" gives no arguments instead of one empty one.
    if (take(close)) return true;
    for (;;) {
      skipBlanks();
      // A position left empty still counts: "(1,,2)" gives three values and "(1,)" gives two, the
      // last one empty.
      if (peek() == ',' || peek() == close) {
        out.emplace_back();
      } else {
        Value v;
        if (!literal(depth, v)) return false;
        out.push_back(std::move(v));
        skipBlanks();
      }
      if (take(',')) continue;
      return take(close);
    }
  }

  bool onlyBlanksLeft() {
    skipBlanks();
    return pos_ == s_.size();
  }

 private:
  // The NUL returned at the end starts no literal, so text that breaks off is refused.
  char peek() const { return pos_ < s_.size() ? s_[pos_] : '\0'; }
  bool take(char c) {
    if (pos_ < s_.size() && s_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  void skipBlanks() {
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t')) ++pos_;
  }
  // Moves the position only on a match, so literal can try one word after another.
  bool word(std::string_view w) {
    if (!equalsIgnoringCase(s_.substr(pos_, w.size()), w)) return false;
    pos_ += w.size();
    return true;
  }

  bool literal(int depth, Value& out) {
    const char c = peek();
    if (c == '\'' || c == '"') {
      // There is no escape character: a string runs to the next quote of the same kind and may
      // contain the other kind.
      const auto end = s_.find(c, pos_ + 1);
      if (end == std::string_view::npos) return false;
      out = Value(std::string(s_.substr(pos_ + 1, end - pos_ - 1)));
      pos_ = end + 1;
      return true;
    }
    if (c == '+' || c == '-' || isDigit(c)) return number(out);
    if (word(".T.") || word(".F.")) {
      // word has already moved past the closing dot, so the letter is two characters back.
      out = Value(asciiUpper(s_[pos_ - 2]) == 'T');
      return true;
    }
    if (word("NIL")) {
      out = Value();
      return true;
    }
    if (c == '{') {
      // Limits the recursion, which would otherwise go as deep as the braces in the tag.
      if (depth >= kMaxArrayDepth) return false;
      ++pos_;
      Array items;
      if (!list('}', depth + 1, items)) return false;
      out = Value::array(std::move(items));
      return true;
    }
    return false;
  }

  bool number(Value& out) {
    const std::size_t start = pos_;
    if (peek() == '+' || peek() == '-') ++pos_;
    if (!digits()) return false;
    // A dot needs digits on both sides, so "1." and ".5" are both refused.
    if (take('.') && !digits()) return false;
    out = Value(text::numericValue(s_.substr(start, pos_ - start)));
    return true;
  }
  bool digits() {
    const std::size_t start = pos_;
    while (isDigit(peek())) ++pos_;
    return pos_ > start;
  }

  std::string_view s_;
  std::size_t pos_ = 0;
};

}  // namespace

bool holdsFunctionTag(std::string_view bracket) { return bracket.find("[*") != std::string_view::npos; }

std::string functionText(std::string_view bracket) {
  std::string text(bracket);
  if (const auto at = text.find("[*"); at != std::string::npos) text.erase(at, 2);
  if (const auto at = text.find(']'); at != std::string::npos) text.erase(at, 1);
  return text;
}

std::optional<FunctionCall> parseFunctionTag(std::string_view bracket) {
  if (!holdsFunctionTag(bracket)) return std::nullopt;
  const std::string text = functionText(bracket);
  const auto open = text.find('(');
  if (open == std::string::npos) return std::nullopt;
  const auto op = operationNamed(std::string_view(text).substr(0, open));
  if (!op) return std::nullopt;
  // The reader holds a view into text, which must therefore outlive it; strings are copied into
  // the values.
  LiteralReader reader(std::string_view(text).substr(open + 1));
  FunctionCall call{*op, {}};
  // list consumes the closing parenthesis, after which only blanks and tabs may follow.
  if (!reader.list(')', 0, call.args) || !reader.onlyBlanksLeft()) return std::nullopt;
  return call;
}

}  // namespace tavro::engine
