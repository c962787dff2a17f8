/*
 * Turns a picture string into an upper-case flag and a template, then uses them in two directions:
 * accept() filters a typed key for one position, while text() and number() format a whole value
 * for display. An empty template means a free field, in which every position can be edited. The
 * formatting of texts does not check characters against the template; that happens just for typed
 * keys.
 */
#include "console/widget_picture.h"

#include <cctype>
#include <cmath>

#include "platform/codepage/cp850.h"
#include "runtime/text.h"

namespace tavro::console {

namespace {
bool templateChar(char c) {
  switch (c) {
    case '9': case '#': case 'A': case 'N': case 'X': case '!':
      return true;
    default:
      return false;
  }
}

// A letter is a character whose two cases differ in code page 850, so accented letters count and
// digits do not.
bool isLetter(unsigned char c) { return cp850::upper(c) != cp850::lower(c); }
}  // namespace

Picture::Picture(std::string_view text) {
  if (!text.empty() && text[0] == '@') {
    size_t end = text.find(' ');
    // The function part runs from after the "@" to the first blank, and the template follows that
    // blank: "@! XX" gives the flag and "XX", "@!" the flag and no template. Only "!" has an
    // effect here.
    std::string_view functions = text.substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1);
    upper_ = functions.find('!') != std::string_view::npos;
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  mask_ = std::string(text);
}

bool Picture::editable(size_t pos) const { return mask_.empty() || (pos < mask_.size() && templateChar(mask_[pos])); }

unsigned char Picture::accept(size_t pos, int key, bool numeric) const {
  // The editable() test also keeps the index into mask_ below within range.
  if (key < 32 || key > 255 || key == 127 || !editable(pos)) return 0;
  auto c = static_cast<unsigned char>(key);
  // Without a template a number is typed as if under 9 and a text as if under X.
  char m = mask_.empty() ? (numeric ? '9' : 'X') : mask_[pos];
  bool digit = c >= '0' && c <= '9';
  bool sign = c == '-' || c == '+';
  switch (m) {
    case '9':
      if (!(digit || (numeric && sign))) return 0;
      break;
    case '#':
      if (!(digit || sign || c == ' ')) return 0;
      break;
    case 'A':
      if (!isLetter(c)) return 0;
      break;
    case 'N':
      if (!(digit || isLetter(c))) return 0;
      break;
    default:
      break;
  }
  // X and ! take any character, so a number needs this second filter to keep letters out of its
  // buffer.
  if (numeric && !(digit || sign || c == ' ')) return 0;
  return upper_ || m == '!' ? cp850::upper(c) : c;
}

std::string Picture::text(std::string_view value) const {
  if (mask_.empty()) return upper_ ? cp850::upper(value) : std::string(value);
  std::string out(mask_.size(), ' ');
  for (size_t i = 0; i < mask_.size(); ++i) {
    if (!templateChar(mask_[i])) {
      out[i] = mask_[i];
      continue;
    }
    // Positions past the end of the value stay blank, and a value longer than the template is cut.
    if (i >= value.size()) continue;
    auto c = static_cast<unsigned char>(value[i]);
    out[i] = static_cast<char>(upper_ || mask_[i] == '!' ? cp850::upper(c) : c);
  }
  return out;
}

std::string Picture::number(double value) const {
  if (mask_.empty()) {
    // Without a template, whole numbers show no decimals and others show two, both 10 wide.
    bool whole = std::isfinite(value) && value == std::trunc(value);
    return text::str(value, 10, whole ? 0 : 2);
  }
  size_t point = mask_.find('.');
  // The point counts towards the width: "999.99" is 6 wide with 6 - 3 - 1 = 2 decimals.
  int decimals = point == std::string::npos ? 0 : static_cast<int>(mask_.size() - point - 1);
  return text::str(value, static_cast<int>(mask_.size()), decimals);
}

}  // namespace tavro::console
