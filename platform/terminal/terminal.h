// The narrow interface between the console's virtual screen and whatever shows it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tavro::terminal {

// One screen cell: a code page 850 character and an attribute byte
// (foreground + 16 x background; bit 7 is bright background when blinking is off).
struct Cell {
  unsigned char ch = ' ';
  unsigned char attr = 0x07;
  bool operator==(const Cell&) const = default;
};

// Seconds since local midnight, with milliseconds.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double secondsSinceMidnight() = 0;
};

// What one terminal update shows.
struct Frame {
  int rows = 0;
  int cols = 0;
  const Cell* cells = nullptr;  // rows x cols, row by row
  int cursorRow = 0;
  int cursorCol = 0;
  bool cursorVisible = true;
  bool blink = true;  // false: bit 7 of an attribute is a bright background
};

class Terminal {
 public:
  virtual ~Terminal() = default;
  // The largest screen the terminal can show.
  virtual int maxRows() const = 0;
  virtual int maxCols() const = 0;
  // Shows a whole frame as one update.
  virtual void present(const Frame& frame) = 0;
  // A key code (see keys in console/keys.h): timeoutSeconds < 0 waits without limit,
  // 0 takes only a key already waiting, > 0 waits at most that long. 0 means no key.
  // A wait without limit at the end of input reads as Esc (27), so nothing hangs.
  virtual int readKey(double timeoutSeconds) = 0;
  // A tone of `hertz` for `ticks` of 1/18.2 second.
  virtual void tone(double hertz, double ticks) = 0;
  virtual Clock& clock() = 0;
  // True once no more keys will come (an exhausted script, a closed input).
  virtual bool atEndOfInput() const { return false; }
  // True when the last readKey gave its Esc because input had ended, not for a key.
  virtual bool lastKeyWasEndOfInput() const { return false; }
  // A line (code page 850) that stays on the terminal once the program has given it
  // back: what was drawn on the screen goes with the program's screen.
  virtual void leaveLine(std::string_view line) { (void)line; }
  // Gives the terminal back to the shell; idempotent.
  virtual void restore() {}
};

}  // namespace tavro::terminal
