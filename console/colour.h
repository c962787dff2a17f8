// Colour texts: up to five "foreground/background" pairs separated by commas (standard,
// enhanced, border, background, unselected). Colours N B G BG R RB GR W (letters in any
// order and case), "+" brightens the foreground, "*" the background (a blinking one
// while blinking is on).
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tavro::console {

enum Slot { Standard = 0, Enhanced = 1, Border = 2, Background = 3, Unselected = 4 };

// The attribute byte of one pair ("W+/BG" -> 0x3F). "*" always sets bit 7; with
// blinking off the terminal shows it as a bright background.
unsigned char pairAttribute(std::string_view pair);

// The five pairs of the current colour text, kept as texts so that the text can be
// read back and set again.
class ColourSet {
 public:
  ColourSet();  // "W/N,N/W,N/N,N/N,N/W"
  // Replaces only the pairs the text holds; an empty pair keeps its slot.
  void set(std::string_view text);
  std::string text() const;  // the five pairs joined by commas
  const std::string& pair(Slot slot) const { return pairs_[slot]; }
  unsigned char attr(Slot slot = Standard) const { return attrs_[slot]; }

 private:
  std::array<std::string, 5> pairs_;
  std::array<unsigned char, 5> attrs_{};
};

}  // namespace tavro::console
