// The light-bar menu: prompts placed on the screen, one of them lit.
#pragma once

#include <string>
#include <vector>

namespace tavro::console {

struct MenuPrompt {
  int row = 0;
  int col = 0;
  std::string text;
};

// Shows the prompts in the standard colour and the lit one in the enhanced colour,
// starting on prompt `start` (counted from 1; the first when out of range). The arrows
// move without wrapping, Home and End go to the first and last prompt; Enter, PgUp and
// PgDn choose the lit prompt, and a prompt's first non-blank character (in either
// letter case) chooses that prompt at once. Returns the prompt number, or 0 on Esc (and
// at once when there are no prompts); the key that ended it stays the console's last
// key.
int lightBarMenu(const std::vector<MenuPrompt>& prompts, int start = 1);

}  // namespace tavro::console
