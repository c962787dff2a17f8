// The choice box: a message over a row of buttons, centred on the screen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavro::console {

// Shows the message (lines split at ";") in a "W+/R" box with the buttons below it
// (just "Ok" when none are given), the selected one in "W+/B". Left and Right move
// between the buttons, Enter chooses, a button's first letter chooses it at once.
// Returns the button number from 1, or 0 on Esc (also when the keys have run out).
// What the box covers, the colour and the cursor shape are put back afterwards.
int choiceBox(std::string_view message, const std::vector<std::string>& buttons = {});
// The same with the lines given one by one (a ";" in them is shown as it is).
int choiceBox(std::vector<std::string> lines, const std::vector<std::string>& buttons);

}  // namespace tavro::console
