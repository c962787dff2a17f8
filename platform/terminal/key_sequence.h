// Escape sequences that terminals send for keys, read whole: the CSI and SS3 forms
// of xterm, tmux and screen, PuTTY and the Linux console, whatever the terminfo entry
// names, so that no sequence ever reads as Esc followed by characters.
#pragma once

#include <cstddef>
#include <string_view>

namespace tavro::terminal {

struct KeySequence {
  enum Status {
    Incomplete,  // a prefix of a sequence: more bytes may follow
    Complete,    // `length` bytes make one key (`key` 0: a key the console does not know)
  };
  Status status = Incomplete;
  std::size_t length = 0;
  int key = 0;
};

// `bytes` begins with ESC. A lone ESC is Incomplete: it is Esc only when nothing
// follows within the terminal's short delay. ESC followed by a byte that begins no
// sequence (Alt+letter) is one unknown key of two bytes; ESC ESC is Esc, leaving the
// second ESC to be read again.
KeySequence parseKeySequence(std::string_view bytes);

// The longest a sequence may grow before it is given up as one unknown key.
inline constexpr std::size_t kMaxKeySequence = 32;

}  // namespace tavro::terminal
