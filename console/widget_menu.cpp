/*
 * Shows a set of prompts and moves a light over them until a key chooses one or cancels. Each turn
 * redraws the prompts, waits for a key and changes cur, the zero-based index of the lit prompt;
 * results are counted from 1, which leaves 0 free for Esc.
 */
#include "console/widget_menu.h"

#include <algorithm>

#include "console/console.h"
#include "console/keys.h"
#include "console/widget_letter.h"

namespace tavro::console {

namespace {
// The prompt chosen by its first non-blank character, or -1.
int promptFor(const std::vector<MenuPrompt>& prompts, int k) {
  for (size_t i = 0; i < prompts.size(); ++i) {
    const std::string& t = prompts[i].text;
    size_t at = t.find_first_not_of(' ');
    // The first match wins when several prompts begin with the same character. sameLetter refuses
    // codes below 32, so control keys cannot hit a prompt.
    if (at != std::string::npos && sameLetter(k, static_cast<unsigned char>(t[at]))) return static_cast<int>(i);
  }
  return -1;
}
}  // namespace

int lightBarMenu(const std::vector<MenuPrompt>& prompts, int start) {
  Console& con = current();
  const int count = static_cast<int>(prompts.size());
  // Must come before the rest: show() indexes the lit prompt and would have none to read.
  if (count == 0) return 0;
  int cur = start >= 1 && start <= count ? start - 1 : 0;
  auto show = [&] {
    con.begin();
    for (int i = 0; i < count; ++i) {
      const MenuPrompt& p = prompts[static_cast<size_t>(i)];
      con.draw(p.row, p.col, p.text, con.attr(i == cur ? Enhanced : Standard));
    }
    const MenuPrompt& lit = prompts[static_cast<size_t>(cur)];
    con.setCursor(lit.row, lit.col);
    con.end();
  };
  for (;;) {
    show();
    const int k = con.inkey(0);
    switch (k) {
      case key::Esc: return 0;
      case key::Enter: case key::PgUp: case key::PgDn: return cur + 1;
      case key::Up: case key::Left: cur = std::max(cur - 1, 0); break;
      case key::Down: case key::Right: cur = std::min(cur + 1, count - 1); break;
      case key::Home: cur = 0; break;
      case key::End: cur = count - 1; break;
      default:
        if (int hit = promptFor(prompts, k); hit >= 0) {
          cur = hit;
          // The loop is about to end without another redraw, so the chosen prompt is lit here.
          show();
          return hit + 1;
        }
    }
  }
}

}  // namespace tavro::console
