/*
 * Turns ncurses key codes and typed characters into the console's key codes. functionKeyCode tries
 * the fixed key constants, then F1 to F10, and last the terminfo name; typedKeyCode settles Enter,
 * Backspace and control bytes before it looks in the code page.
 */
#include "platform/terminal/curses_keys.h"

#include <curses.h>

#include "platform/codepage/cp850.h"

namespace tavro::terminal {

int functionKeyCode(int code, std::string_view name) {
  switch (code) {
    case KEY_UP: return 5;
    case KEY_DOWN: return 24;
    case KEY_LEFT: return 19;
    case KEY_RIGHT: return 4;
    case KEY_PPAGE: case KEY_A3: return 18;
    case KEY_NPAGE: case KEY_C3: return 3;
    case KEY_HOME: case KEY_A1: return 1;
    case KEY_END: case KEY_C1: return 6;
    case KEY_DC: return 7;
    case KEY_IC: return 22;
    case KEY_BACKSPACE: return 8;
    case KEY_ENTER: return 13;
    default: break;
  }
  // F1 stands outside the run that follows, where F2 gives -1 and F10 gives -9.
  if (code == KEY_F(1)) return 28;
  for (int n = 2; n <= 10; ++n)
    if (code == KEY_F(n)) return 1 - n;
  // Modified keys: "5" is Ctrl in xterm's naming.
  struct Named { std::string_view name; int key; };
  static constexpr Named kNamed[] = {
      {"kLFT5", 26}, {"kRIT5", 2}, {"kPRV5", 31}, {"kNXT5", 30}, {"kHOM5", 29}, {"kEND5", 23},
  };
  for (const Named& n : kNamed)
    if (name == n.name) return n.key;
  return 0;
}

int typedKeyCode(char32_t ch) {
  if (ch == '\n' || ch == '\r') return 13;
  // Many terminals send DEL for the Backspace key.
  if (ch == 127) return 8;
  if (ch < 32) return static_cast<int>(ch);
  unsigned char byte = cp850::fromUnicode(ch, 0);
  return byte;
}

}  // namespace tavro::terminal
