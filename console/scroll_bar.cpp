/*
 * Paints the bar in layers on the current console, later parts covering earlier ones, and notes
 * the cursor first so that it can be put back.
 */
#include "console/scroll_bar.h"

#include <string>

#include "console/console.h"

namespace tavro::console {

void drawScrollBar(int top, int bottom, int column, int thumbRow) {
  constexpr char kUpArrow = 30, kDownArrow = 31, kThumb = '\xB2';
  Console& con = current();
  const int row = con.row(), col = con.col();
  con.begin();
  const unsigned char track = pairAttribute("W*/N"), arrows = pairAttribute("N*/W");
  for (int r = top + 1; r <= bottom - 1; ++r) con.draw(r, column, " ", track);
  con.draw(top, column, std::string(1, kUpArrow), arrows);
  con.draw(bottom, column, std::string(1, kDownArrow), arrows);
  // Drawn last, so a thumb row equal to top or bottom hides the arrow there.
  con.draw(thumbRow, column, std::string(1, kThumb), pairAttribute("N+*/W"));
  con.setCursor(row, col);
  con.end();
}

}  // namespace tavro::console
