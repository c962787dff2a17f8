// The field entry: edits one value in place on the screen.
#pragma once

#include <string_view>

#include "runtime/value.h"

namespace tavro::console {

// Edits `value`, a text or a number, at (row, col) through an optional picture (see
// widget_picture.h). The field is as wide as the template, else as the value (a text's
// length; 10 for a number); it shows in the enhanced colour while it is edited and in
// the unselected colour afterwards. Left, Right, Home and End move; Backspace and Del
// delete; Ins switches between overwriting (at first) and inserting; a number's
// buffer is cleared when a character is typed before any other key. Enter accepts:
// returns true, and a field that was changed is stored (a text with its blanks, a
// number by its value). Esc cancels and leaves the value as it was: returns false,
// and the console's last key tells Esc. Any other type of value is an argument error.
bool fieldEntry(int row, int col, Value& value, std::string_view picture = {});

}  // namespace tavro::console
