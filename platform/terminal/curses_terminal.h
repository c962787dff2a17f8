// The ncursesw terminal: code page 850 cells shown as Unicode, attribute colours, the
// cursor, and key sequences turned into key codes.
#pragma once

#include <memory>

#include "platform/terminal/terminal.h"

namespace tavro::terminal {

// Takes over the terminal on standard input and output; nullptr when it cannot.
std::unique_ptr<Terminal> openCursesTerminal();

}  // namespace tavro::terminal
