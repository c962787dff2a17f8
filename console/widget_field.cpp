/*
 * Edits one text or number in place on the current console. The value is first formatted through
 * its picture into a Buffer, which holds the characters and the cursor; fieldEntry then loops,
 * drawing the buffer, reading a key and applying it. The picture decides which typed bytes are
 * taken, and the Buffer decides where they go. The caller's value is written only on Enter and
 * only after a change, so Esc needs no undo.
 */
#include "console/widget_field.h"

#include <algorithm>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/keys.h"
#include "console/widget_picture.h"
#include "runtime/error.h"
#include "runtime/text.h"

namespace tavro::console {

namespace {

// The edit buffer: only the picture's editable positions change; the cursor may also
// stand just past the end, where typing does nothing.
class Buffer {
 public:
  Buffer(std::string text, const Picture& pic) : text_(std::move(text)) {
    // slots_ is filled in ascending order, which the binary searches below depend on.
    for (size_t i = 0; i < text_.size(); ++i)
      if (pic.editable(i)) slots_.push_back(i);
    pos_ = slots_.empty() ? text_.size() : slots_.front();
  }
  const std::string& text() const { return text_; }
  size_t pos() const { return pos_; }
  void home() { pos_ = slots_.empty() ? text_.size() : slots_.front(); }
  void end() {
    size_t last = text_.find_last_not_of(' ');
    // The cursor goes to the first slot after the last non-blank character, or past the end when
    // the text is full. An all-blank text acts like Home.
    pos_ = last == std::string::npos ? slots_.empty() ? text_.size() : slots_.front() : next(last);
  }
  void left() { pos_ = previous(pos_); }
  void right() { pos_ = next(pos_); }
  void clear() {
    for (size_t s : slots_) text_[s] = ' ';
  }
  // Typed byte at the cursor, overwriting or pushing the rest to the right.
  void put(unsigned char c, bool insert) {
    size_t at = index(pos_);
    if (at == slots_.size()) return;
    // Shifting runs from the last slot backwards so that no character is overwritten before it is
    // copied. The last one drops off: X inserted at the start of LPT1 gives XLPT. Literals stay
    // put because only slots are copied.
    if (insert)
      for (size_t i = slots_.size() - 1; i > at; --i) text_[slots_[i]] = text_[slots_[i - 1]];
    text_[pos_] = static_cast<char>(c);
    pos_ = next(pos_);
  }
  bool erase() {  // Del
    size_t at = index(pos_);
    if (at == slots_.size()) return false;
    for (size_t i = at; i + 1 < slots_.size(); ++i) text_[slots_[i]] = text_[slots_[i + 1]];
    text_[slots_.back()] = ' ';
    return true;
  }
  // Steps back one slot and deletes there; at the first slot previous() returns the same position,
  // so nothing changes.
  bool backspace() {
    size_t before = previous(pos_);
    if (before == pos_) return false;
    pos_ = before;
    return erase();
  }

 private:
  // The ordinal of a position among the slots, or slots_.size() when the cursor is past the end;
  // put and erase take that result as "nothing to do here".
  size_t index(size_t pos) const { return static_cast<size_t>(std::lower_bound(slots_.begin(), slots_.end(), pos) - slots_.begin()); }
  size_t next(size_t pos) const {
    auto it = std::upper_bound(slots_.begin(), slots_.end(), pos);
    return it == slots_.end() ? text_.size() : *it;
  }
  size_t previous(size_t pos) const {
    auto it = std::lower_bound(slots_.begin(), slots_.end(), pos);
    return it == slots_.begin() ? pos : *(it - 1);
  }
  std::string text_;
  std::vector<size_t> slots_;
  // Holds either one of the slots or text_.size(), never the position of a literal.
  size_t pos_ = 0;
};

std::string shown(const Value& value, const Picture& pic) {
  return value.isNumber() ? pic.number(value.asNumber()) : pic.text(value.asText());
}

}  // namespace

bool fieldEntry(int row, int col, Value& value, std::string_view picture) {
  if (!value.isText() && !value.isNumber()) throw errors::argument("field entry");
  Console& con = current();
  const bool numeric = value.isNumber();
  const Picture pic(picture);
  Buffer buf(shown(value, pic), pic);
  // changed decides whether Enter stores anything; touched records that a key has already been
  // handled, even a refused one.
  bool insert = false, changed = false, touched = false;
  for (;;) {
    con.begin();
    con.draw(row, col, buf.text(), con.attr(Enhanced));
    con.setCursor(row, col + static_cast<int>(buf.pos()));
    con.end();
    const int k = con.inkey(0);
    if (k == key::Enter || k == key::Esc) {
      bool accepted = k == key::Enter;
      // An unchanged field is not read back, since its display may have lost the value: 100 shown
      // as "**" stays 100.
      if (accepted && changed) {
        if (numeric) {
          std::string digits = buf.text();
          // Typing 3 into a cleared two-cell field leaves "3 ", so the blanks go before the
          // conversion.
          std::erase(digits, ' ');
          value = Value(text::numericValue(digits));
        } else {
          value = Value(buf.text());
        }
      }
      // Formats the value afresh instead of reusing the buffer: after Esc this brings back the old
      // value, and after Enter it right-aligns a number typed at the left.
      con.draw(row, col, shown(value, pic), con.attr(Unselected));
      return accepted;
    }
    switch (k) {
      case key::Left: buf.left(); break;
      case key::Right: buf.right(); break;
      case key::Home: buf.home(); break;
      case key::End: buf.end(); break;
      case key::Ins: insert = !insert; break;
      case key::Del: changed |= buf.erase(); break;
      case key::Backspace: changed |= buf.backspace(); break;
      default:
        // Without a template the picture accepts any position, so the cursor is checked here;
        // otherwise a key typed past the end would count as a change.
        unsigned char c = buf.pos() < buf.text().size() ? pic.accept(buf.pos(), k, numeric) : 0;
        if (c) {
          if (numeric && !touched) buf.clear();
          buf.put(c, insert);
          changed = true;
        }
    }
    touched = true;
  }
}

}  // namespace tavro::console
