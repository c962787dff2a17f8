// The pick list: a column of items in a rectangle, one of them highlighted.
#pragma once

#include <string>
#include <vector>

namespace tavro::console {

// Shows the items in the rectangle (corners inclusive) in the standard colour, the
// highlighted one in the enhanced colour, scrolling when they outnumber the rows, and
// starts on item `start` (counted from 1; the first when out of range). Up, Down,
// PgUp, PgDn, Home, End and Ctrl+PgUp/Ctrl+PgDn move; a typed character moves to the
// next item that begins with it; Enter chooses. Returns the item number, or 0 on Esc
// (and at once when there are no items or no room). The list stays on the screen.
int pickList(int top, int left, int bottom, int right, const std::vector<std::string>& items, int start = 1);

}  // namespace tavro::console
