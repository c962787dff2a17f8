#include "console/error_box.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/keys.h"
#include "runtime/error.h"

namespace tavro::console {

namespace {

// Lines in a "W+/R" box, buttons below them, the selected one in "W+/B"; Left, Right and
// Tab move, Enter chooses, a button's first letter chooses it, Esc gives 0.
class ErrorBox : public ErrorPresenter {
 public:
  int choose(const std::vector<std::string>& lines, const std::vector<std::string>& buttons) override {
    Console& con = current();
    std::string buttonRow;
    std::vector<int> starts;
    for (const std::string& b : buttons) {
      if (!buttonRow.empty()) buttonRow += "  ";
      starts.push_back(static_cast<int>(buttonRow.size()));
      buttonRow += " " + b + " ";
    }
    int width = static_cast<int>(buttonRow.size());
    for (const std::string& l : lines) width = std::max(width, static_cast<int>(l.size()));
    width = std::min(width + 4, con.maxCol() + 1);
    int height = static_cast<int>(lines.size()) + 4;
    int top = std::max((con.maxRow() + 1 - height) / 2, 0);
    int left = std::max((con.maxCol() + 1 - width) / 2, 0);
    int bottom = top + height - 1, right = left + width - 1;
    std::string saved = con.save(top, left, bottom, right);
    std::string colour = con.colour();
    int cursorShape = con.cursorShape();
    con.setCursorShape(0);
    const unsigned char boxAttr = pairAttribute("W+/R"), selAttr = pairAttribute("W+/B");
    int selected = 0, result = 0;
    for (;;) {
      con.begin();
      con.setColour("W+/R");
      con.clear(top, left, bottom, right);
      con.box(top, left, bottom, right);
      for (size_t i = 0; i < lines.size(); ++i) con.draw(top + 1 + static_cast<int>(i), left + 2, lines[i].substr(0, std::max(width - 4, 0)), boxAttr);
      int buttonCol = left + (width - static_cast<int>(buttonRow.size())) / 2;
      for (size_t i = 0; i < buttons.size(); ++i)
        con.draw(bottom - 1, buttonCol + starts[i], " " + buttons[i] + " ", static_cast<int>(i) == selected ? selAttr : boxAttr);
      con.end();
      int key = con.inkey(0);
      int n = static_cast<int>(buttons.size());
      if (key == key::Esc) {
        result = con.terminal().atEndOfInput() ? kEndOfInput : 0;
        break;
      }
      if (key == key::Enter && n > 0) {
        result = selected + 1;
        break;
      }
      if (key == key::Left && n > 0) selected = (selected + n - 1) % n;
      if ((key == key::Right || key == key::Tab) && n > 0) selected = (selected + 1) % n;
      auto hit = std::find_if(buttons.begin(), buttons.end(), [&](const std::string& b) {
        return !b.empty() && key > 0 && key < 256 && std::toupper(b[0]) == std::toupper(key);
      });
      if (hit != buttons.end()) {
        result = static_cast<int>(hit - buttons.begin()) + 1;
        break;
      }
    }
    con.restore(top, left, bottom, right, saved);
    con.setColour(colour);
    con.setCursorShape(cursorShape);
    // Quit writes its report to standard error next: give the terminal back first so
    // that the report stays readable.
    if (result == 1 || result == kEndOfInput) con.terminal().restore();
    return result;
  }
};

}  // namespace

void installErrorBox() {
  static ErrorBox box;
  setErrorPresenter(&box);
}

}  // namespace tavro::console
