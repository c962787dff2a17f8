/*
 * Turns A1-style text into row and column numbers and column numbers back into letters. The read
 * helpers each take their part off the front of the same view, so the order of calls is the
 * grammar. The parse functions succeed only if nothing is left over, which is why "A1 " gives
 * nothing.
 */
#include "platform/automation/address.h"

#include <algorithm>

namespace tavro::automation {
namespace {

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Digits as a number up to `limit`; nothing for none, a leading zero or more.
std::optional<int> readNumber(std::string_view& s, int limit) {
  std::size_t n = 0;
  long v = 0;
  while (n < s.size() && isDigit(s[n])) {
    v = v * 10 + (s[n] - '0');
    // Checked at each digit, so a long run of digits stops here before v can overflow.
    if (v > limit) return std::nullopt;
    ++n;
  }
  if (n == 0 || v == 0) return std::nullopt;
  s.remove_prefix(n);
  return static_cast<int>(v);
}

std::optional<int> readColumn(std::string_view& s) {
  std::size_t n = 0;
  long v = 0;
  while (n < s.size() && isLetter(s[n])) {
    // Letters count from 1, with no zero digit: "XFD" gives 24, then 24 * 26 + 6 = 630, then 630 *
    // 26 + 4 = 16384.
    v = v * 26 + ((s[n] | 0x20) - 'a' + 1);
    if (v > kMaxColumn) return std::nullopt;
    ++n;
  }
  if (n == 0) return std::nullopt;
  s.remove_prefix(n);
  return static_cast<int>(v);
}

void skipDollar(std::string_view& s) {
  if (!s.empty() && s.front() == '$') s.remove_prefix(1);
}

std::optional<std::pair<int, int>> readCell(std::string_view& s) {
  skipDollar(s);
  auto col = readColumn(s);
  if (!col) return std::nullopt;
  skipDollar(s);
  auto row = readNumber(s, kMaxRow);
  if (!row) return std::nullopt;
  // The text has the column first, but the pair holds the row first.
  return std::make_pair(*row, *col);
}

}  // namespace

std::optional<Area> parseArea(std::string_view address) {
  std::string_view s = address;
  auto first = readCell(s);
  if (!first) return std::nullopt;
  auto second = first;
  if (!s.empty() && s.front() == ':') {
    s.remove_prefix(1);
    second = readCell(s);
    if (!second) return std::nullopt;
  }
  if (!s.empty()) return std::nullopt;
  return Area{std::min(first->first, second->first), std::min(first->second, second->second),
              std::max(first->first, second->first), std::max(first->second, second->second)};
}

std::optional<std::pair<int, int>> parseRows(std::string_view rows) {
  std::string_view s = rows;
  skipDollar(s);
  auto a = readNumber(s, kMaxRow);
  if (!a || s.empty() || s.front() != ':') return std::nullopt;
  s.remove_prefix(1);
  skipDollar(s);
  auto b = readNumber(s, kMaxRow);
  if (!b || !s.empty()) return std::nullopt;
  return std::make_pair(std::min(*a, *b), std::max(*a, *b));
}

std::string columnName(int col) {
  std::string out;
  while (col > 0) {
    // Subtracting 1 makes Z a last digit instead of a carry: 26 gives "Z" and ends, 27 gives "A"
    // and leaves 1.
    int d = (col - 1) % 26;
    out.insert(out.begin(), static_cast<char>('A' + d));
    col = (col - 1) / 26;
  }
  return out;
}

}  // namespace tavro::automation
