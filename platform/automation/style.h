// Cell styles: every property a cell's look has, interned so that a cell holds only a
// number and equal looks share one entry (and one format when saved).
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace tavro::automation {

// The application's constants for the values the model takes.
namespace xl {
inline constexpr int kNone = -4142;  // no line, no underline, no fill colour
inline constexpr int kAutomatic = -4105;
inline constexpr int kGeneral = 1;   // horizontal alignment
inline constexpr int kLeft = -4131, kCenter = -4108, kRight = -4152, kJustify = -4130;
inline constexpr int kDistributed = -4117, kCenterAcross = 7, kFill = 5;
inline constexpr int kTop = -4160, kBottom = -4107;  // vertical; also kCenter, kJustify, kDistributed
inline constexpr int kContinuous = 1, kDash = -4115, kDot = -4118, kDouble = -4119;  // line styles
inline constexpr int kUnderlineSingle = 2, kUnderlineDouble = -4119;
inline constexpr int kPortrait = 1, kLandscape = 2;
}  // namespace xl

enum Edge { kEdgeLeft, kEdgeRight, kEdgeTop, kEdgeBottom, kEdges };

struct Style {
  std::uint32_t font = 0;          // index into the text table of the style table
  std::uint32_t numberFormat = 0;  // likewise; 0 is "General"
  double size = 10;
  bool bold = false, italic = false, strikethrough = false, shadow = false, outline = false;
  bool superscript = false, subscript = false, wrap = false;
  std::int16_t underline = xl::kNone;
  std::int16_t fontColour = xl::kAutomatic;  // a ColorIndex or automatic
  std::int16_t fill = xl::kNone;             // a ColorIndex or none
  std::int16_t border[kEdges] = {xl::kNone, xl::kNone, xl::kNone, xl::kNone};
  std::int16_t horizontal = xl::kGeneral;
  std::int16_t vertical = xl::kBottom;

  bool operator==(const Style& o) const;
};

class StyleTable {
 public:
  StyleTable();  // entry 0: Arial 10, General

  std::uint32_t intern(const Style& style);
  const Style& operator[](std::uint32_t id) const { return styles_[id]; }
  std::size_t size() const { return styles_.size(); }

  std::uint32_t text(const std::string& s);  // font names and number formats
  const std::string& textAt(std::uint32_t id) const { return texts_[id]; }

 private:
  struct Hash {
    std::size_t operator()(const Style& s) const;
  };
  std::vector<Style> styles_;
  std::unordered_map<Style, std::uint32_t, Hash> ids_;
  std::vector<std::string> texts_;
  std::unordered_map<std::string, std::uint32_t> textIds_;
};

inline constexpr const char* kGeneralFormat = "General";
inline constexpr const char* kDefaultFont = "Arial";

}  // namespace tavro::automation
