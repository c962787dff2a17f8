/*
 * Keeps a virtual screen with cursor, colour and key state, and presents it to a terminal as whole
 * frames. Drawing methods change screen_ and then call changed(), which presents at once unless
 * begin() has raised buffered_; the end() that brings that count back to zero presents the result.
 * Positioned and line output is routed to the screen or the printer channel, and keys come in
 * through inkey(). A single program-wide slot owns the Console: install() replaces it, while
 * start() and installHeadless() build one around a terminal and show it.
 */
#include "console/console.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "console/error_box.h"
#include "platform/terminal/curses_terminal.h"
#include "runtime/end_signals.h"
#include "runtime/program.h"

namespace tavro::console {

Console::Console(std::unique_ptr<terminal::Terminal> term) : term_(std::move(term)) {
  screen_.resize(std::min(25, term_->maxRows()), std::min(80, term_->maxCols()), attr());
}

Console::~Console() {
  printer_.close();
  term_->restore();
}

bool Console::setMode(int rows, int cols) {
  // Asking for 60 by 80 on a terminal of at most 50 by 132 gives 50 by 80 and returns false.
  int r = std::clamp(rows, 1, term_->maxRows());
  int c = std::clamp(cols, 1, term_->maxCols());
  screen_.resize(r, c, attr());
  cursorRow_ = cursorCol_ = 0;
  changed();
  return r == rows && c == cols;
}

void Console::setBlink(bool on) {
  if (blink_ == on) return;
  blink_ = on;
  changed();
}

void Console::setCursor(int row, int col) {
  cursorRow_ = row;
  cursorCol_ = col;
  changed();
}

void Console::setCursorShape(int shape) {
  cursorShape_ = shape;
  changed();
}

void Console::draw(int row, int col, std::string_view text) { draw(row, col, text, attr()); }

void Console::draw(int row, int col, std::string_view text, unsigned char a) {
  screen_.write(row, col, text, a);
  cursorRow_ = row;
  cursorCol_ = col + static_cast<int>(text.size());
  changed();
}

void Console::box(int top, int left, int bottom, int right, std::string_view frame) {
  if (frame.empty()) return;
  // A frame shorter than eight bytes repeats its last one, so a single byte draws all the edges
  // and corners.
  auto part = [&](size_t i) { return static_cast<unsigned char>(frame[std::min(i, frame.size() - 1)]); };
  unsigned char a = attr();
  for (int c = left + 1; c < right; ++c) {
    screen_.put(top, c, part(1), a);
    screen_.put(bottom, c, part(5), a);
  }
  for (int r = top + 1; r < bottom; ++r) {
    screen_.put(r, right, part(3), a);
    screen_.put(r, left, part(7), a);
  }
  screen_.put(top, left, part(0), a);
  screen_.put(top, right, part(2), a);
  screen_.put(bottom, right, part(4), a);
  screen_.put(bottom, left, part(6), a);
  if (frame.size() >= 9) screen_.fill(top + 1, left + 1, bottom - 1, right - 1, part(8), a);
  changed();
}

void Console::clear(int top, int left, int bottom, int right) {
  screen_.fill(top, left, bottom, right, ' ', attr());
  cursorRow_ = top;
  cursorCol_ = left;
  changed();
}

void Console::scroll(int top, int left, int bottom, int right, int n) {
  screen_.scroll(top, left, bottom, right, n, attr());
  changed();
}

void Console::restore(int top, int left, int bottom, int right, std::string_view image) {
  screen_.restore(top, left, bottom, right, image);
  changed();
}

void Console::restore(std::string_view image) {
  screen_.restore(image);
  changed();
}

void Console::end() {
  // Pairs nest: after two begin() calls the first end() shows nothing. An end() without a begin()
  // is ignored, so the count stays at zero or above.
  if (buffered_ > 0 && --buffered_ == 0) refresh();
}

void Console::refresh() {
  if (buffered_) return;
  terminal::Frame f;
  f.rows = screen_.rows();
  f.cols = screen_.cols();
  f.cells = screen_.cells().data();
  f.cursorRow = std::clamp(cursorRow_, 0, maxRow());
  f.cursorCol = std::clamp(cursorCol_, 0, maxCol());
  // Visibility is judged on the unclamped position: text ending at the right edge of 80 columns
  // leaves cursorCol_ at 80, which is clamped to 79 and hidden.
  f.cursorVisible = cursorShape_ != 0 && screen_.contains(cursorRow_, cursorCol_);
  f.blink = blink_;
  term_->present(f);
}

namespace {
// Fractions dropped; out-of-range values saturate instead of overflowing.
int cellNumber(double v) {
  // Tested first because clamp lets NaN through and converting it to int is undefined. Otherwise
  // 3.9 gives 3 and 1e9 gives 1000000.
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::clamp(std::trunc(v), -1e6, 1e6));
}
}  // namespace

void Console::say(double row, double col, std::string_view text, std::string_view colourText) {
  int r = cellNumber(row), c = cellNumber(col);
  if (device_ == Device::Printer) {
    (void)printer_.writeAt(r, c, text);  // a report file takes what it can
    return;
  }
  unsigned char a = attr();
  if (!colourText.empty()) {
    // A temporary set, so the console's current colours survive: "R/W" draws this text in 0x74
    // only.
    ColourSet own;
    own.set(colourText);
    a = own.attr(Standard);
  }
  draw(r, c, text, a);
}

void Console::lineOut(std::string_view text) {
  if (printerEcho_) (void)printer_.lineOut(text);
  if (!screenEcho_) return;
  begin();
  auto newline = [&] {
    cursorCol_ = 0;
    if (cursorRow_ >= maxRow()) {
      screen_.scroll(0, 0, maxRow(), maxCol(), 1, attr());
      cursorRow_ = maxRow();
    } else {
      ++cursorRow_;
    }
  };
  // setCursor() accepts rows off the screen, so the row is brought back before the line break.
  cursorRow_ = std::clamp(cursorRow_, 0, maxRow());
  newline();
  for (unsigned char ch : text) {
    // Wrapping waits for the next character, so text that exactly fills the row adds no blank
    // line.
    if (cursorCol_ > maxCol()) newline();
    screen_.put(cursorRow_, cursorCol_++, ch, attr());
  }
  end();
}

int Console::inkey(std::optional<double> seconds) {
  double wait = 0;
  // No value polls (0), 0 waits without limit (-1), and a negative number also polls. NaN passes
  // through max and is caught below.
  if (seconds) wait = *seconds == 0 ? -1 : std::max(*seconds, 0.0);
  if (std::isnan(wait)) wait = 0;
  endIfSignalled();
  int code = term_->readKey(wait);
  endIfSignalled();  // the signal that ended the wait
  if (term_->lastKeyWasEndOfInput()) inputRanOut_ = true;
  // A wait that ends without a key leaves the previous lastKey_ in place.
  if (code != 0) lastKey_ = code;
  return code;
}

void Console::setKey(int code, HotKeyHandler handler) {
  if (handler)
    hotKeys_[code] = std::move(handler);
  else
    hotKeys_.erase(code);
}

// Returns a copy, so a running handler may rebind or remove its own key.
HotKeyHandler Console::hotKey(int code) const {
  auto it = hotKeys_.find(code);
  return it == hotKeys_.end() ? HotKeyHandler() : it->second;
}

namespace {
std::unique_ptr<Console>& slot() {
  static std::unique_ptr<Console> console;
  return console;
}
}  // namespace

Console& current() {
  if (!slot()) slot() = std::make_unique<Console>(std::make_unique<terminal::HeadlessTerminal>());
  return *slot();
}

// Destroys the previous Console, so references obtained from current() earlier become invalid.
void install(std::unique_ptr<Console> console) {
  slot().reset();  // the old terminal is restored before the new one takes over
  slot() = std::move(console);
  installErrorBox();
}

Console& start() {
  std::unique_ptr<terminal::Terminal> term;
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) term = terminal::openCursesTerminal();
  if (!term) {
    // A program without a terminal lives in real time: its scratch names differ per run.
    auto headless = std::make_unique<terminal::HeadlessTerminal>();
    headless->virtualClock().followRealTime();
    term = std::move(headless);
  }
  install(std::make_unique<Console>(std::move(term)));
  static bool hooked = false;
  // Repeated starts register the hooks once; they look up slot() when run and so act on the
  // console installed by then.
  if (!hooked) {
    hooked = true;
    // The run-time's end hook covers every ending it manages; atexit covers exit().
    addEndHook([] { if (slot()) slot()->terminal().restore(); });
    // Registered after slot() has built its static, so at exit this runs before that static is
    // destroyed.
    std::atexit([] { if (slot()) slot()->terminal().restore(); });
  }
  current().refresh();
  return current();
}

terminal::HeadlessTerminal& installHeadless(int maxRows, int maxCols) {
  auto term = std::make_unique<terminal::HeadlessTerminal>(maxRows, maxCols);
  // Taken before the move empties term; it stays valid until another console is installed.
  terminal::HeadlessTerminal& ref = *term;
  install(std::make_unique<Console>(std::move(term)));
  current().refresh();
  return ref;
}

}  // namespace tavro::console
