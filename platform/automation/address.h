// Cell and range addresses in the A1 form ("B3", "$A$1:$C$3").
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavro::automation {

inline constexpr int kMaxRow = 1048576;
inline constexpr int kMaxColumn = 16384;  // XFD

// A rectangle of cells; rows and columns count from 1, inclusive.
struct Area {
  int top = 1, left = 1, bottom = 1, right = 1;
  bool contains(int row, int col) const { return row >= top && row <= bottom && col >= left && col <= right; }
  bool overlaps(const Area& o) const {
    return top <= o.bottom && o.top <= bottom && left <= o.right && o.left <= right;
  }
  bool operator==(const Area&) const = default;
};

// "A1" or "A1:C3", letters in any case, "$" allowed; the corners in any order.
std::optional<Area> parseArea(std::string_view address);
// "$1:$3" or "1:3": whole rows, as print titles are written.
std::optional<std::pair<int, int>> parseRows(std::string_view rows);

std::string columnName(int col);  // 1 -> "A", 27 -> "AA"

}  // namespace tavro::automation
