/*
 * Shows a modal message box and returns the number of the chosen button. The text is split and
 * wrapped into lines, the box is sized and centred from them and the button row, and then a loop
 * redraws the whole box and handles one key at a time. What lies under the box and the console
 * state are saved before the first drawing, and each way out of the loop leads to the one block
 * that puts them back.
 */
#include "console/widget_choice.h"

#include <algorithm>

#include "console/colour.h"
#include "console/console.h"
#include "console/keys.h"
#include "console/widget_letter.h"

namespace tavro::console {

namespace {

// There is one line more than there are semicolons, so "a;" gives "a" and an empty line, and an
// empty message gives one empty line.
std::vector<std::string> splitLines(std::string_view message) {
  std::vector<std::string> lines;
  for (;;) {
    size_t cut = message.find(';');
    lines.emplace_back(message.substr(0, cut));
    if (cut == std::string_view::npos) return lines;
    message.remove_prefix(cut + 1);
  }
}

int width(const std::string& s) { return static_cast<int>(s.size()); }

// A line wider than the box goes on in the next one from its last blank that fits; a
// word wider than the box is cut.
std::vector<std::string> wrapped(const std::vector<std::string>& lines, int room) {
  std::vector<std::string> out;
  for (std::string_view line : lines) {
    while (room > 0 && static_cast<int>(line.size()) > room) {
      // The search includes position room itself, so a line may fill the box exactly when a blank
      // follows: with room 5, "abcde fg" becomes "abcde" and "fg".
      const std::size_t cut = line.rfind(' ', static_cast<std::size_t>(room));
      // No blank to break at, or only a leading one that would yield an empty line: the rest stays
      // in one piece and is cut when drawn.
      if (cut == std::string_view::npos || cut == 0) break;
      out.emplace_back(line.substr(0, cut));
      line.remove_prefix(cut + 1);
    }
    out.emplace_back(line);
  }
  return out;
}

}  // namespace

int choiceBox(std::string_view message, const std::vector<std::string>& buttons) {
  return choiceBox(splitLines(message), buttons);
}

int choiceBox(std::vector<std::string> lines, const std::vector<std::string>& given) {
  Console& con = current();
  const std::vector<std::string> buttons = given.empty() ? std::vector<std::string>{"Ok"} : given;
  const int n = static_cast<int>(buttons.size());

  // Buttons as " name " joined by two blanks, centred on the row above the bottom edge.
  std::string buttonRow;
  // Offset of each button within the row: "SIM" and "NAO" start at 0 and 7 in a row 12 wide.
  std::vector<int> starts;
  for (const std::string& b : buttons) {
    if (!buttonRow.empty()) buttonRow += "  ";
    starts.push_back(width(buttonRow));
    buttonRow += " " + b + " ";
  }
  int inner = width(buttonRow);
  for (const std::string& l : lines) inner = std::max(inner, width(l));
  // The 4 is an edge and a blank on either side. The width is capped to the screen before
  // wrapping, since wrapping needs the final room.
  const int boxWidth = std::min(inner + 4, con.maxCol() + 1);
  lines = wrapped(lines, boxWidth - 4);
  // Four rows go to the two edges, the blank row and the buttons, which leaves 21 lines on a
  // 25-row screen; lines beyond that are dropped from the end.
  const int maxLines = std::max(con.maxRow() + 1 - 4, 0);
  if (static_cast<int>(lines.size()) > maxLines) lines.resize(static_cast<size_t>(maxLines));
  const int height = static_cast<int>(lines.size()) + 4;
  const int top = std::max((con.maxRow() + 1 - height) / 2, 0);
  const int left = std::max((con.maxCol() + 1 - boxWidth) / 2, 0);
  const int bottom = top + height - 1, right = left + boxWidth - 1;
  const int buttonCol = left + (boxWidth - width(buttonRow)) / 2;

  // Must come before any drawing, or the box itself would be saved.
  const std::string saved = con.save(top, left, bottom, right);
  const std::string colour = con.colour();
  const int cursorShape = con.cursorShape(), cursorRow = con.row(), cursorCol = con.col();
  con.setCursorShape(0);
  const unsigned char boxAttr = pairAttribute("W+/R"), selectedAttr = pairAttribute("W+/B");

  int selected = 0, result = 0;
  for (;;) {
    con.begin();
    con.setColour("W+/R");
    con.clear(top, left, bottom, right);
    con.box(top, left, bottom, right);
    for (size_t i = 0; i < lines.size(); ++i)
      con.draw(top + 1 + static_cast<int>(i), left + 2, lines[i].substr(0, static_cast<size_t>(std::max(boxWidth - 4, 0))), boxAttr);
    for (int i = 0; i < n; ++i)
      con.draw(bottom - 1, buttonCol + starts[static_cast<size_t>(i)], " " + buttons[static_cast<size_t>(i)] + " ",
               i == selected ? selectedAttr : boxAttr);
    con.end();
    const int k = con.inkey(0);
    if (k == key::Esc) break;
    if (k == key::Enter) {
      result = selected + 1;
      break;
    }
    // Adding n keeps the remainder from going negative: with three buttons, Left on the first
    // gives (0 + 2) % 3 = 2, the last.
    if (k == key::Left) selected = (selected + n - 1) % n;
    if (k == key::Right) selected = (selected + 1) % n;
    // The first match wins, so of two buttons with the same first letter the later one is reached
    // only with the arrows. An empty name has no letter to compare and is skipped.
    auto hit = std::find_if(buttons.begin(), buttons.end(),
                            [&](const std::string& b) { return !b.empty() && sameLetter(k, static_cast<unsigned char>(b[0])); });
    if (hit != buttons.end()) {
      result = static_cast<int>(hit - buttons.begin()) + 1;
      break;
    }
  }
  con.begin();
  con.restore(top, left, bottom, right, saved);
  con.setColour(colour);
  con.setCursor(cursorRow, cursorCol);
  con.setCursorShape(cursorShape);
  con.end();
  return result;
}

}  // namespace tavro::console
