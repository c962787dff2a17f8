// A terminal without a screen: for tests and for runs without a terminal. Keys come from
// a script, time is virtual (timed waits advance the clock and take no real time), and
// the last frame shown can be read back as text and attributes.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/clock.h"
#include "platform/terminal/terminal.h"

namespace tavro::terminal {

class HeadlessTerminal : public Terminal {
 public:
  explicit HeadlessTerminal(int maxRows = 50, int maxCols = 132) : maxRows_(maxRows), maxCols_(maxCols) {}

  int maxRows() const override { return maxRows_; }
  int maxCols() const override { return maxCols_; }
  void present(const Frame& frame) override;
  int readKey(double timeoutSeconds) override;
  void tone(double hertz, double ticks) override { tones_.push_back({hertz, ticks}); }
  Clock& clock() override { return clock_; }
  VirtualClock& virtualClock() { return clock_; }
  bool atEndOfInput() const override { return keys_.empty(); }
  bool lastKeyWasEndOfInput() const override { return endOfInputKey_; }

  // Script: a key that arrives `afterSeconds` of virtual time after the previous one
  // has been read.
  void pushKey(int code, double afterSeconds = 0);
  void pushKeys(std::initializer_list<int> codes);
  // Each byte of a code page 850 text as a typed key.
  void pushText(std::string_view cp850);
  size_t pendingKeys() const { return keys_.size(); }
  // No screen to leave them on: the lines are only kept, for tests.
  void leaveLine(std::string_view line) override { left_.emplace_back(line); }
  const std::vector<std::string>& leftLines() const { return left_; }

  // The last frame shown: one UTF-8 line per row, joined by '\n'.
  std::string text() const;
  std::string row(int r) const;  // one row as UTF-8
  const std::vector<Cell>& cells() const { return cells_; }
  Cell cell(int r, int c) const { return cells_.at(static_cast<size_t>(r * cols_ + c)); }
  // One row's attributes as two hex digits a cell ("1F1F...").
  std::string attributes(int r) const;
  int rows() const { return rows_; }
  int cols() const { return cols_; }
  int cursorRow() const { return cursorRow_; }
  int cursorCol() const { return cursorCol_; }
  bool cursorVisible() const { return cursorVisible_; }
  int presents() const { return presents_; }

  struct Tone {
    double hertz;
    double ticks;
  };
  const std::vector<Tone>& tones() const { return tones_; }

 private:
  struct Scripted {
    int code;
    double delay;
  };
  int maxRows_, maxCols_;
  std::deque<Scripted> keys_;
  VirtualClock clock_;
  std::vector<Cell> cells_;
  int rows_ = 0, cols_ = 0;
  int cursorRow_ = 0, cursorCol_ = 0;
  bool cursorVisible_ = true;
  int presents_ = 0;
  std::vector<Tone> tones_;
  bool endOfInputKey_ = false;
  std::vector<std::string> left_;
};

}  // namespace tavro::terminal
