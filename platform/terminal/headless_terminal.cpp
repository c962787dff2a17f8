/*
 * Keeps a copy of the last frame for reading back and serves keys from a scripted queue. Timed
 * waits move the virtual clock instead of sleeping, and a key's delay is used up across successive
 * reads.
 */
#include "platform/terminal/headless_terminal.h"

#include <cstdio>

#include "platform/codepage/cp850.h"

namespace tavro::terminal {

void HeadlessTerminal::present(const Frame& frame) {
  rows_ = frame.rows;
  cols_ = frame.cols;
  cells_.assign(frame.cells, frame.cells + static_cast<size_t>(rows_) * cols_);
  cursorRow_ = frame.cursorRow;
  cursorCol_ = frame.cursorCol;
  cursorVisible_ = frame.cursorVisible;
  ++presents_;
}

int HeadlessTerminal::readKey(double timeoutSeconds) {
  // A negative timeout waits without limit. The flag tells the 27 returned for an empty script
  // from a scripted Esc.
  endOfInputKey_ = keys_.empty() && timeoutSeconds < 0;
  if (keys_.empty()) {
    if (timeoutSeconds > 0) clock_.advance(timeoutSeconds);
    return timeoutSeconds < 0 ? 27 : 0;  // an exhausted script never hangs
  }
  Scripted& next = keys_.front();
  if (next.delay > 0) {
    // A poll changes neither clock nor delay, so polling alone never brings a delayed key.
    if (timeoutSeconds == 0) return 0;
    if (timeoutSeconds > 0 && next.delay > timeoutSeconds) {
      // With a delay of 5 and timeouts of 2, two reads return 0 and leave 3, then 1; the third
      // advances the clock by 1 and delivers the key.
      next.delay -= timeoutSeconds;
      clock_.advance(timeoutSeconds);
      return 0;
    }
    clock_.advance(next.delay);
  }
  int code = next.code;
  keys_.pop_front();
  return code;
}

void HeadlessTerminal::pushKey(int code, double afterSeconds) { keys_.push_back({code, afterSeconds}); }

void HeadlessTerminal::pushKeys(std::initializer_list<int> codes) {
  for (int c : codes) pushKey(c);
}

void HeadlessTerminal::pushText(std::string_view cp850) {
  // Read as unsigned so that byte 0x82 becomes key 130 and not a negative code.
  for (unsigned char c : cp850) pushKey(c);
}

std::string HeadlessTerminal::row(int r) const {
  std::string bytes;
  for (int c = 0; c < cols_; ++c) bytes += static_cast<char>(cell(r, c).ch);
  return cp850::toUtf8(bytes);
}

std::string HeadlessTerminal::text() const {
  std::string out;
  for (int r = 0; r < rows_; ++r) {
    if (r) out += '\n';
    out += row(r);
  }
  return out;
}

std::string HeadlessTerminal::attributes(int r) const {
  std::string out;
  // Two hex digits and the closing null.
  char buf[3];
  for (int c = 0; c < cols_; ++c) {
    std::snprintf(buf, sizeof buf, "%02X", cell(r, c).attr);
    out += buf;
  }
  return out;
}

}  // namespace tavro::terminal
