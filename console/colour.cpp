/*
 * Parses colour texts into attribute bytes, storing each pair's text together with its byte so
 * that the two stay in step and reading an attribute needs no parsing.
 */
#include "console/colour.h"

namespace tavro::console {

namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

int colourBits(std::string_view part) {
  int bits = 0;
  for (char c : part) {
    switch (c) {
      case 'B': case 'b': bits |= 1; break;
      case 'G': case 'g': bits |= 2; break;
      case 'R': case 'r': bits |= 4; break;
      case 'W': case 'w': bits |= 7; break;
      default: break;  // N, blanks and the marks add nothing
    }
  }
  return bits;
}

}  // namespace

unsigned char pairAttribute(std::string_view pair) {
  size_t slash = pair.find('/');
  std::string_view fgPart = pair.substr(0, slash);
  // Without a slash the whole pair is foreground and the background stays 0: "W" gives 0x07.
  std::string_view bgPart = slash == std::string_view::npos ? std::string_view() : pair.substr(slash + 1);
  int fg = colourBits(fgPart);
  int bg = colourBits(bgPart);
  if (pair.find('+') != std::string_view::npos) fg |= 8;
  if (pair.find('*') != std::string_view::npos) bg |= 8;
  return static_cast<unsigned char>(fg + 16 * bg);
}

ColourSet::ColourSet() {
  pairs_ = {"W/N", "N/W", "N/N", "N/N", "N/W"};
  for (int i = 0; i < 5; ++i) attrs_[i] = pairAttribute(pairs_[i]);
}

void ColourSet::set(std::string_view text) {
  for (int slot = 0; slot < 5; ++slot) {
    size_t comma = text.find(',');
    std::string_view pair = trim(text.substr(0, comma));
    if (!pair.empty()) {
      pairs_[slot] = std::string(pair);
      attrs_[slot] = pairAttribute(pair);
    }
    if (comma == std::string_view::npos) break;
    // Moves past the comma even after an empty pair, so ",W+/B" leaves slot 0 alone and sets slot
    // 1.
    text.remove_prefix(comma + 1);
  }
}

std::string ColourSet::text() const {
  std::string out;
  for (int i = 0; i < 5; ++i) {
    if (i) out += ',';
    out += pairs_[i];
  }
  return out;
}

}  // namespace tavro::console
