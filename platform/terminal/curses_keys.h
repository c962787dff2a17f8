// How ncurses key codes become the console's key codes.
#pragma once

#include <string_view>

namespace tavro::terminal {

// A function key from wget_wch (KEY_CODE_YES) by its code, or by its terminfo name for
// the codes ncurses assigns at run time (Ctrl+arrows: "kLFT5", ...). 0: not a key the
// console knows.
int functionKeyCode(int cursesCode, std::string_view keyName);

// A typed character (wget_wch OK) as a key code: Enter, Backspace and control bytes as
// themselves, others as their code page 850 byte; 0 when code page 850 has none.
int typedKeyCode(char32_t ch);

}  // namespace tavro::terminal
