// The console: the virtual screen with its current colour, cursor and screen mode, the
// key input with hot keys, the routing of positioned writes and line output, and the
// printer channel. One program-wide instance (current()); drawing goes to the screen
// and reaches the terminal at once, or at end() of buffered drawing.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/colour.h"
#include "console/printer_channel.h"
#include "console/screen.h"
#include "platform/terminal/headless_terminal.h"
#include "platform/terminal/terminal.h"

namespace tavro::console {

// A hot-key handler gets the name and source line of the routine that asked for the key
// (the caller of the key wait's caller).
using HotKeyHandler = std::function<void(const std::string& routine, int line)>;

enum class Device { Screen, Printer };

// The single-line frame and the title-bar frame (nine bytes: corners and edges
// clockwise from the top-left, then the fill).
inline constexpr std::string_view kSingleFrame = "\xDA\xC4\xBF\xB3\xD9\xC4\xC0\xB3 ";
inline constexpr std::string_view kTitleBarFrame = "\xDF\xDF\xDF \xDC\xDC\xDC  ";

class Console {
 public:
  explicit Console(std::unique_ptr<terminal::Terminal> term);
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  terminal::Terminal& terminal() { return *term_; }
  terminal::Clock& clock() { return term_->clock(); }
  // Direct access for widgets; call refresh() after changing it.
  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }
  int maxRow() const { return screen_.rows() - 1; }
  int maxCol() const { return screen_.cols() - 1; }

  // Screen mode, cut to the terminal; the screen is cleared. True when the mode was
  // set exactly as asked.
  bool setMode(int rows, int cols);

  // Colour text: replaces only the pairs the text holds.
  void setColour(std::string_view text) { colours_.set(text); }
  std::string colour() const { return colours_.text(); }
  unsigned char attr(Slot slot = Standard) const { return colours_.attr(slot); }
  const ColourSet& colours() const { return colours_; }
  void setBlink(bool on);
  bool blink() const { return blink_; }

  // Cursor: position (clipped when shown) and shape (0 hidden, 1 normal).
  void setCursor(int row, int col);
  int row() const { return cursorRow_; }
  int col() const { return cursorCol_; }
  void setCursorShape(int shape);
  int cursorShape() const { return cursorShape_; }

  // Screen drawing, whatever the device; the cursor ends after the text.
  void draw(int row, int col, std::string_view text);  // standard colour
  void draw(int row, int col, std::string_view text, unsigned char attr);
  // A box from a frame text (nine bytes; a shorter one repeats its last byte and fills
  // nothing), in the standard colour.
  void box(int top, int left, int bottom, int right, std::string_view frame = kSingleFrame);
  // Blanks in the current colour; the cursor goes to (top, left).
  void clear(int top, int left, int bottom, int right);
  void clearScreen() { clear(0, 0, maxRow(), maxCol()); }
  void scroll(int top, int left, int bottom, int right, int n);
  std::string save(int top, int left, int bottom, int right) const { return screen_.save(top, left, bottom, right); }
  std::string save() const { return screen_.save(); }
  void restore(int top, int left, int bottom, int right, std::string_view image);
  void restore(std::string_view image);

  // Buffered drawing: nothing reaches the terminal between begin() and the matching
  // end(), which shows it all in one update.
  void begin() { ++buffered_; }
  void end();
  void refresh();  // shows the screen now unless buffered

  // Positioned write: to the screen (with the colour text's standard pair, else the
  // current one) or to the printer file, by the device switch. Fractions are dropped.
  void say(double row, double col, std::string_view text, std::string_view colourText = {});
  Device device() const { return device_; }
  void setDevice(Device d) { device_ = d; }
  bool printerEcho() const { return printerEcho_; }
  void setPrinterEcho(bool on) { printerEcho_ = on; }
  bool screenEcho() const { return screenEcho_; }
  void setScreenEcho(bool on) { screenEcho_ = on; }
  // Line output: a line break, then the values joined by blanks; on the screen at the
  // cursor (scrolling at the bottom) when screen echo is on, into the printer file when
  // printer echo is on.
  void lineOut(std::string_view text);
  PrinterChannel& printer() { return printer_; }

  // Keys. seconds: nullopt takes a key only if one is waiting, 0 waits without limit,
  // > 0 waits at most that long (fractions count). 0 is returned when none came.
  int inkey(std::optional<double> seconds);
  int lastKey() const { return lastKey_; }
  // True once a wait without limit got its Esc from the end of input rather than
  // from someone at the keyboard: a choice then "made" was nobody's.
  bool inputRanOut() const { return inputRanOut_; }
  void setLastKey(int code) { lastKey_ = code; }
  // Hot-key bindings; an empty handler removes the binding.
  void setKey(int code, HotKeyHandler handler);
  HotKeyHandler hotKey(int code) const;
  void tone(double hertz, double ticks) { term_->tone(hertz, ticks); }
  // A line that stays on the terminal after the program has ended.
  void leaveLine(std::string_view text) { term_->leaveLine(text); }

 private:
  void changed() { if (!buffered_) refresh(); }
  std::unique_ptr<terminal::Terminal> term_;
  Screen screen_;
  ColourSet colours_;
  bool blink_ = true;
  int cursorRow_ = 0, cursorCol_ = 0, cursorShape_ = 1;
  int buffered_ = 0;
  Device device_ = Device::Screen;
  bool printerEcho_ = false, screenEcho_ = true;
  PrinterChannel printer_;
  int lastKey_ = 0;
  bool inputRanOut_ = false;
  std::map<int, HotKeyHandler> hotKeys_;
};

// The program's console: the one installed, else a headless one made on first use.
Console& current();
// Installs a console for the whole program (replacing and restoring the previous one).
void install(std::unique_ptr<Console> console);
// Starts the console for a program: the ncurses terminal when standard input and
// output are terminals, else headless; the terminal is restored at program end.
Console& start();
// Installs a headless console and gives its terminal, for tests.
terminal::HeadlessTerminal& installHeadless(int maxRows = 50, int maxCols = 132);

}  // namespace tavro::console
