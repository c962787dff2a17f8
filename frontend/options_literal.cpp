/*
 * Reads the literal by recursive descent over one string view, with a position that only moves
 * forward. whole() wants a single list with nothing but blanks around it; list() collects items,
 * and item() goes back to list() one level deeper when it meets a brace. A failure at any point is
 * an empty optional handed up through the callers, so a partly read list never gets out.
 */
#include "frontend/options_literal.h"

#include <cctype>
#include <string>

#include "runtime/text.h"

namespace tavro::frontend {
namespace {

class Parser {
 public:
  explicit Parser(std::string_view s) : s_(s) {}

  std::optional<Value> whole() {
    blanks();
    std::optional<Value> list = this->list(1);
    blanks();
    if (!list || pos_ != s_.size()) return std::nullopt;
    return list;
  }

 private:
  bool at(char c) const { return pos_ < s_.size() && s_[pos_] == c; }
  void blanks() {
    while (at(' ') || at('\t')) ++pos_;
  }
  bool digits() {
    std::size_t start = pos_;
    while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    return pos_ > start;
  }
  // The next characters spell the word, letter case ignored.
  bool word(std::string_view w) {
    // The length test comes first so that substr stays within the text. The word passed in must be
    // in upper case, as only the text is converted.
    if (s_.size() - pos_ < w.size() || text::upper(s_.substr(pos_, w.size())) != w) return false;
    pos_ += w.size();
    return true;
  }

  // "{" items "}", the opening brace next.
  std::optional<Value> list(int depth) {
    // The depth is tested before any descent, so the 33rd nested brace ends the parse without
    // going deeper.
    if (depth > kMaxLiteralDepth || !at('{')) return std::nullopt;
    ++pos_;
    Array items;
    blanks();
    // Only blanks between the braces make an empty list. Once there is a comma, each side of it
    // counts as an item, so "{,}" holds two NILs.
    if (at('}')) {
      ++pos_;
      return Value::array(std::move(items));
    }
    for (;;) {
      std::optional<Value> v = item(depth);
      if (!v) return std::nullopt;
      items.push_back(std::move(*v));
      blanks();
      if (at(',')) {
        ++pos_;
        continue;
      }
      if (!at('}')) return std::nullopt;
      ++pos_;
      return Value::array(std::move(items));
    }
  }

  // One item with the blanks around it; an empty position is NIL.
  std::optional<Value> item(int depth) {
    blanks();
    // The comma or brace is not consumed here; list() needs it to decide whether to go on.
    if (at(',') || at('}')) return Value();
    if (at('{')) return list(depth + 1);
    if (at('"') || at('\'')) {
      char quote = s_[pos_++];
      // The text runs to the next quote of the same kind, with no escapes, so the other quote,
      // commas and braces are plain content.
      std::size_t end = s_.find(quote, pos_);
      if (end == std::string_view::npos) return std::nullopt;
      Value v(std::string(s_.substr(pos_, end - pos_)));
      pos_ = end + 1;
      return v;
    }
    if (word(".T.")) return Value(true);
    if (word(".F.")) return Value(false);
    if (word("NIL")) return wordEnds() ? std::optional<Value>(Value()) : std::nullopt;
    // The start is kept so that the sign is part of the converted text. Digits are required on
    // both sides of a point: "-12.50" passes, while ".5", "5." and "--1" do not.
    std::size_t start = pos_;
    if (at('-')) ++pos_;
    if (!digits()) return std::nullopt;
    if (at('.')) {
      ++pos_;
      if (!digits()) return std::nullopt;
    }
    return Value(text::numericValue(s_.substr(start, pos_ - start)));
  }

  // NIL must not run on into a name such as NILS.
  bool wordEnds() const {
    return pos_ >= s_.size() || !(std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_');
  }

  std::string_view s_;
  std::size_t pos_ = 0;
};

}  // namespace

bool isOptionsLiteral(std::string_view text) {
  return text.find('{') != std::string_view::npos && text.find('}') != std::string_view::npos;
}

std::optional<Value> parseOptionsLiteral(std::string_view text) { return Parser(text).whole(); }

}  // namespace tavro::frontend
