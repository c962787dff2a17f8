/*
 * Shows a scrolling column of items in a rectangle and lets the user choose one. Two indices carry
 * the state: cur, the highlighted item, and first, the item on the top row. Keys mostly change cur
 * alone, and show() then pulls first along just far enough to keep cur in view before it draws.
 */
#include "console/widget_picklist.h"

#include <algorithm>

#include "console/console.h"
#include "console/keys.h"
#include "console/widget_letter.h"

namespace tavro::console {

int pickList(int top, int left, int bottom, int right, const std::vector<std::string>& items, int start) {
  Console& con = current();
  const int count = static_cast<int>(items.size());
  const int rows = bottom - top + 1, width = right - left + 1;
  // Also protects the code below: a negative width would turn into a huge size in substr and
  // resize.
  if (count == 0 || rows < 1 || width < 1) return 0;

  int cur = start >= 1 && start <= count ? start - 1 : 0;
  // The start item goes on the top row unless that would leave blank rows below the last item:
  // item 5 of 5 in three rows gives first = 2, showing items 3 to 5.
  int first = std::clamp(cur, 0, std::max(count - rows, 0));  // item on the top row
  auto show = [&] {
    if (cur < first) first = cur;
    // With three rows and first = 0, moving to cur = 3 makes first 1, a scroll of one line.
    if (cur >= first + rows) first = cur - rows + 1;
    con.begin();
    for (int r = 0; r < rows; ++r) {
      int i = first + r;
      std::string line = i < count ? items[static_cast<size_t>(i)].substr(0, static_cast<size_t>(width)) : std::string();
      line.resize(static_cast<size_t>(width), ' ');
      con.draw(top + r, left, line, con.attr(i == cur ? Enhanced : Standard));
    }
    con.setCursor(top + cur - first, left);
    con.end();
  };

  for (;;) {
    show();
    const int k = con.inkey(0);
    switch (k) {
      case key::Esc: return 0;
      case key::Enter: return cur + 1;
      case key::Up: cur = std::max(cur - 1, 0); break;
      case key::Down: cur = std::min(cur + 1, count - 1); break;
      case key::PgUp:
        // The window moves by a page together with the highlight, which thus keeps its row unless
        // either index meets its limit.
        cur = std::max(cur - rows, 0);
        first = std::max(first - rows, 0);
        break;
      case key::PgDn:
        cur = std::min(cur + rows, count - 1);
        first = std::clamp(first + rows, 0, std::max(count - rows, 0));
        break;
      case key::Home: case key::CtrlPgUp: cur = 0; break;
      case key::End: case key::CtrlPgDn: cur = count - 1; break;
      default:
        // The search begins after the current item, wraps round and ends on the current item
        // itself, so repeating a letter steps through the matches and a sole match stays put. It
        // only moves the highlight; Enter is still needed.
        for (int step = 1; step <= count; ++step) {
          int i = (cur + step) % count;
          const std::string& item = items[static_cast<size_t>(i)];
          if (!item.empty() && sameLetter(k, static_cast<unsigned char>(item[0]))) {
            cur = i;
            break;
          }
        }
    }
  }
}

}  // namespace tavro::console
