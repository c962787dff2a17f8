#include "platform/terminal/curses_terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <thread>

#define NCURSES_WIDECHAR 1
#include <curses.h>

#include "platform/codepage/cp850.h"
#include "platform/terminal/clock.h"
#include "platform/terminal/curses_keys.h"
#include "platform/terminal/key_sequence.h"

namespace tavro::terminal {

namespace {

// The attribute's colour numbers follow the PC order (blue 1, green 2, red 4).
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                    COLOR_RED, COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

class CursesTerminal : public Terminal {
 public:
  explicit CursesTerminal(SCREEN* screen) : screen_(screen) {
    raw();
    noecho();
    nonl();
    // Escape sequences are read whole by our own parser: terminfo names only some of
    // the forms terminals send, and a sequence it does not name would read as Esc.
    keypad(stdscr, FALSE);
    if (has_colors()) {
      start_color();
      full_ = COLORS >= 16 && COLOR_PAIRS >= 257;
      int pairs = full_ ? 256 : 64;
      for (int i = 0; i < pairs && i + 1 < COLOR_PAIRS; ++i) {
        int fg = full_ ? i % 16 : i % 8, bg = full_ ? i / 16 : i / 8;
        auto map = [](int c) { return static_cast<short>(kCursesColour[c & 7] + (c & 8 ? 8 : 0)); };
        init_pair(static_cast<short>(i + 1), map(fg), map(bg));
      }
      colour_ = true;
    }
  }
  ~CursesTerminal() override {
    restore();
    if (screen_) delscreen(screen_);
  }

  int maxRows() const override { return LINES; }
  int maxCols() const override { return COLS; }

  void present(const Frame& f) override {
    if (f.rows != lastRows_ || f.cols != lastCols_) {
      werase(stdscr);
      lastRows_ = f.rows;
      lastCols_ = f.cols;
    }
    for (int r = 0; r < f.rows && r < LINES; ++r)
      for (int c = 0; c < f.cols && c < COLS; ++c) {
        const Cell& cell = f.cells[static_cast<size_t>(r) * f.cols + c];
        wchar_t wch[2] = {static_cast<wchar_t>(cp850::toUnicode(cell.ch)), 0};
        attr_t attrs = A_NORMAL;
        short pair = 0;
        styleOf(cell.attr, f.blink, attrs, pair);
        cchar_t cc;
        setcchar(&cc, wch, attrs, pair, nullptr);
        mvwadd_wch(stdscr, r, c, &cc);
      }
    curs_set(f.cursorVisible ? 1 : 0);
    wmove(stdscr, f.cursorRow, f.cursorCol);
    wnoutrefresh(stdscr);
    doupdate();
  }

  int readKey(double timeout) override {
    using clock = std::chrono::steady_clock;
    auto deadline = clock::now() + std::chrono::microseconds(static_cast<long long>(timeout * 1e6));
    endOfInputKey_ = false;
    for (;;) {
      if (eof_) {
        if (timeout < 0) {
          endOfInputKey_ = true;
          return 27;
        }
        if (timeout > 0) std::this_thread::sleep_until(deadline);
        return 0;
      }
      int wait = -1;
      if (timeout == 0) {
        wait = 0;
      } else if (timeout > 0) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now()).count();
        if (left <= 0) return 0;
        wait = static_cast<int>(left);
      }
      wtimeout(stdscr, wait);
      wint_t wch = 0;
      auto before = clock::now();
      int status = next(wch);
      if (status == ERR) {
        // A terminal that hung up is a hang-up, whether its signal or the failed read
        // comes first; ignored (nohup), it is only the end of input.
        if (!eof_ && hungUp()) ::raise(SIGHUP);
        // A blocking read that fails, or a long wait that ends at once, is the end of input.
        auto took = clock::now() - before;
        if (wait < 0 || (wait >= 50 && took < std::chrono::milliseconds(5) && isatty(STDIN_FILENO) == 0)) {
          eof_ = true;
          continue;
        }
        if (wait < 0) return 27;
        if (timeout == 0 || clock::now() >= deadline) return 0;
        continue;
      }
      int code = 0;
      if (status == KEY_CODE_YES) {
        if (wch == KEY_RESIZE) continue;
        const char* name = keyname(static_cast<int>(wch));
        code = functionKeyCode(static_cast<int>(wch), name ? name : "");
      } else if (wch == 0x1B) {
        code = escapeKey();
      } else {
        code = typedKeyCode(static_cast<char32_t>(wch));
      }
      if (code != 0) return code;
      if (timeout == 0) return 0;
    }
  }

  void tone(double, double) override { beep(); }

  // What was read past the end of an escape sequence comes first.
  int next(wint_t& wch) {
    if (pending_.empty()) return wget_wch(stdscr, &wch);
    auto [status, ch] = pending_.front();
    pending_.pop_front();
    wch = ch;
    return status;
  }

  // The rest of a sequence after ESC, each byte due within the short delay; the key
  // it makes, 0 for a sequence the console has no key for (it is dropped whole).
  int escapeKey() {
    std::string bytes = "\x1B";
    for (;;) {
      KeySequence seq = parseKeySequence(bytes);
      if (seq.status == KeySequence::Complete) {
        for (std::size_t i = bytes.size(); i > seq.length; --i)
          pending_.push_front({OK, static_cast<unsigned char>(bytes[i - 1])});
        return seq.key;
      }
      wint_t wch = 0;
      int status = ERR;
      if (pending_.empty()) {
        wtimeout(stdscr, kEscapeDelayMs);
        status = wget_wch(stdscr, &wch);
      } else {
        status = next(wch);
      }
      if (status == OK && wch < 0x80) {
        bytes += static_cast<char>(wch);
        continue;
      }
      if (status != ERR) pending_.push_front({status, wch});  // not part of any sequence
      return bytes.size() == 1 ? 27 : 0;
    }
  }
  Clock& clock() override { return clock_; }
  bool atEndOfInput() const override { return eof_; }
  bool lastKeyWasEndOfInput() const override { return endOfInputKey_; }

  void leaveLine(std::string_view line) override { left_.emplace_back(line); }

  void restore() override {
    if (!isendwin()) {
      curs_set(1);
      endwin();
      // On the shell's screen now, below what stood there before the program.
      for (const std::string& line : left_) std::fputs((cp850::toUtf8(line) + "\n").c_str(), stdout);
      left_.clear();
      std::fflush(stdout);
    }
  }

 private:
  void styleOf(unsigned char attr, bool blink, attr_t& attrs, short& pair) const {
    int fg = attr & 15, bg = attr >> 4;
    if (blink && (bg & 8)) {
      attrs |= A_BLINK;
      bg &= 7;
    }
    if (!colour_) {
      if (fg & 8) attrs |= A_BOLD;
      if (bg > (fg & 7)) attrs |= A_REVERSE;
      return;
    }
    if (full_) {
      pair = static_cast<short>(1 + fg + 16 * bg);
    } else {
      if (fg & 8) attrs |= A_BOLD;
      pair = static_cast<short>(1 + (fg & 7) + 8 * (bg & 7));
    }
  }

  static bool hungUp() {
    struct pollfd in {STDIN_FILENO, POLLIN, 0};
    return ::poll(&in, 1, 0) == 1 && (in.revents & POLLHUP) != 0;
  }

  static constexpr int kEscapeDelayMs = 50;

  SCREEN* screen_;
  SystemClock clock_;
  std::deque<std::pair<int, wint_t>> pending_;
  bool colour_ = false, full_ = false, eof_ = false, endOfInputKey_ = false;
  int lastRows_ = -1, lastCols_ = -1;
  std::vector<std::string> left_;
};

}  // namespace

std::unique_ptr<Terminal> openCursesTerminal() {
  // The cells are shown as Unicode, so the terminal must be driven in UTF-8.
  std::setlocale(LC_ALL, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (!screen) return nullptr;
  set_term(screen);
  return std::make_unique<CursesTerminal>(screen);
}

}  // namespace tavro::terminal
