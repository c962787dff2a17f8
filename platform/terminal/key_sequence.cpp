#include "platform/terminal/key_sequence.h"

namespace tavro::terminal {
namespace {

constexpr char kEsc = '\x1B';

enum Base { None, Up, Down, Right, Left, Home, End, Ins, Del, PgUp, PgDn, Enter, Fn };

// The console's code for a key with xterm's modifier number (1 none; 1 + 1 Shift,
// + 2 Alt, + 4 Ctrl). Modified keys the console has no code for read as the plain key.
int keyCode(Base base, int fn, int modifier) {
  const int bits = modifier > 1 ? modifier - 1 : 0;
  const bool shift = bits & 1, alt = bits & 2, ctrl = bits & 4;
  switch (base) {
    case Up: return 5;
    case Down: return 24;
    case Right: return ctrl ? 2 : 4;
    case Left: return ctrl ? 26 : 19;
    case Home: return ctrl ? 29 : 1;
    case End: return ctrl ? 23 : 6;
    case Ins: return 22;
    case Del: return 7;
    case PgUp: return ctrl ? 31 : 18;
    case PgDn: return ctrl ? 30 : 3;
    case Enter: return 13;
    case Fn:
      if (fn >= 11 && fn <= 12) {
        const int offset = ctrl ? 4 : alt ? 6 : shift ? 2 : 0;
        return -40 - offset - (fn - 11);
      }
      if (fn >= 1 && fn <= 10) {
        const int group = ctrl ? 20 : alt ? 30 : shift ? 10 : 0;
        if (group) return -group - (fn - 1);
        return fn == 1 ? 28 : 1 - fn;
      }
      return 0;
    case None: break;
  }
  return 0;
}

// ESC [ n ~ (VT220, PuTTY, the Linux console, tmux and screen; 7 and 8 from rxvt).
int tildeKey(int n, int modifier) {
  switch (n) {
    case 1: case 7: return keyCode(Home, 0, modifier);
    case 2: return keyCode(Ins, 0, modifier);
    case 3: return keyCode(Del, 0, modifier);
    case 4: case 8: return keyCode(End, 0, modifier);
    case 5: return keyCode(PgUp, 0, modifier);
    case 6: return keyCode(PgDn, 0, modifier);
    default: break;
  }
  static constexpr int kFunction[][2] = {{11, 1}, {12, 2}, {13, 3}, {14, 4}, {15, 5}, {17, 6},
                                         {18, 7}, {19, 8}, {20, 9}, {21, 10}, {23, 11}, {24, 12}};
  for (const auto& f : kFunction)
    if (f[0] == n) return keyCode(Fn, f[1], modifier);
  return 0;
}

// The key of a final letter (CSI or SS3); rxvt's lower-case arrows are modified ones.
int letterKey(char final, int modifier) {
  switch (final) {
    case 'A': return keyCode(Up, 0, modifier);
    case 'B': return keyCode(Down, 0, modifier);
    case 'C': return keyCode(Right, 0, modifier);
    case 'D': return keyCode(Left, 0, modifier);
    case 'H': return keyCode(Home, 0, modifier);
    case 'F': return keyCode(End, 0, modifier);
    case 'P': return keyCode(Fn, 1, modifier);
    case 'Q': return keyCode(Fn, 2, modifier);
    case 'R': return keyCode(Fn, 3, modifier);
    case 'S': return keyCode(Fn, 4, modifier);
    case 'M': return keyCode(Enter, 0, modifier);
    default: return 0;
  }
}

// Numbers separated by ";" ("1;5"); false when the parameters hold anything else.
bool numbers(std::string_view text, int (&out)[2]) {
  out[0] = out[1] = 0;
  int at = 0;
  for (char c : text) {
    if (c == ';') {
      if (++at > 1) return false;
    } else if (c >= '0' && c <= '9') {
      if (out[at] < 1000) out[at] = out[at] * 10 + (c - '0');
    } else {
      return false;
    }
  }
  return true;
}

KeySequence complete(std::size_t length, int key) { return {KeySequence::Complete, length, key}; }

KeySequence csi(std::string_view b) {
  // Linux console: ESC [ [ A to ESC [ [ E are F1 to F5.
  if (b.size() >= 3 && b[2] == '[') {
    if (b.size() == 3) return {};
    const char c = b[3];
    return complete(4, c >= 'A' && c <= 'E' ? keyCode(Fn, c - 'A' + 1, 1) : 0);
  }
  for (std::size_t i = 2; i < b.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(b[i]);
    if (i >= kMaxKeySequence) return complete(i, 0);
    // rxvt ends modified keys with "$" (Shift), "^" (Ctrl) or "@" (both).
    const bool rxvtFinal = c == '$' && i > 2;
    if ((c >= 0x40 && c <= 0x7E) || rxvtFinal) {
      int n[2];
      if (!numbers(b.substr(2, i - 2), n)) return complete(i + 1, 0);
      int modifier = n[1];
      if (c == '~' || c == '$' || c == '^' || c == '@') {
        if (c == '^') modifier = 5;
        else if (c == '$') modifier = 2;
        else if (c == '@') modifier = 6;
        return complete(i + 1, tildeKey(n[0], modifier));
      }
      if (c >= 'a' && c <= 'd') return complete(i + 1, letterKey(static_cast<char>(c - 'a' + 'A'), 2));
      return complete(i + 1, letterKey(static_cast<char>(c), modifier));
    }
    if (c < 0x20 || c > 0x7E) return complete(i, 0);  // broken off: what came is one unknown key
  }
  return {};
}

KeySequence ss3(std::string_view b) {
  // ESC O [modifier] letter; rxvt's ESC O a to ESC O d are Ctrl+arrows.
  for (std::size_t i = 2; i < b.size() && i < 7; ++i) {
    const char c = b[i];
    if ((c >= '0' && c <= '9') || c == ';') continue;
    int modifier = i > 2 && b[i - 1] >= '0' && b[i - 1] <= '9' ? b[i - 1] - '0' : 1;
    if (c >= 'a' && c <= 'd') return complete(i + 1, letterKey(static_cast<char>(c - 'a' + 'A'), 5));
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) return complete(i, 0);
    return complete(i + 1, letterKey(c, modifier));
  }
  if (b.size() >= 7) return complete(7, 0);
  return {};
}

}  // namespace

KeySequence parseKeySequence(std::string_view b) {
  if (b.empty() || b[0] != kEsc || b.size() == 1) return {};
  switch (b[1]) {
    case kEsc: return complete(1, 27);
    case '[': return csi(b);
    case 'O': return ss3(b);
    default: return complete(2, 0);
  }
}

}  // namespace tavro::terminal
