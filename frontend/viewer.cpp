/*
 * Strips the report, puts the stripped copy in its place, loads that copy into a 30-column scratch
 * table and lets the user browse it until a key ends the loop. That key decides what follows:
 * printing again through the entry services, sending plain lines to the printer, or just leaving.
 * The console's former state is held by an object created before the first change, so the early
 * returns restore it too. A failure up to the loading of the viewer table returns false and keeps
 * the report's file; after that only a failed print does.
 */
#include "frontend/viewer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "console/browser.h"
#include "console/console.h"
#include "console/key_wait.h"
#include "console/keys.h"
#include "console/window.h"
#include "engine/job/scratch_table.h"
#include "frontend/file_failure.h"
#include "frontend/print_entry.h"
#include "frontend/tag_strip.h"
#include "platform/fs/files.h"
#include "runtime/error.h"
#include "runtime/table_io.h"
#include "runtime/tables.h"
#include "runtime/text.h"
#include "runtime/variables.h"

namespace tavro {
namespace {

constexpr const char* kBoxColour = "W+/G";
// The viewer's screen mode.
constexpr int kScreenRows = 43, kScreenCols = 132;
// The box shown while the report is stripped: a bar, then the percentage after it.
constexpr int kBoxTop = 16, kBoxLeft = 15, kBoxBottom = 18, kBoxRight = 65;
// The bar takes columns 16 to 60 and the percentage 61 to 64, three digits and the sign, which
// just fills the box up to its border at column 65.
constexpr int kBarRow = kBoxTop + 1, kBarCol = kBoxLeft + 1, kBarWidth = 45;
constexpr int kPercentCol = kBarCol + kBarWidth;
// The frame around the report starts on this row; it ends two rows above the screen's
// last, the key help below it.
constexpr int kFrameTop = 2;
// The scroll bars' tracks keep one cell clear of the frame's arrows.
constexpr int kTrackInset = 2;
// The first pair colours ordinary cells, the second the cursor cell; F5 swaps the two inside the
// frozen columns.
constexpr const char* kViewerColour = "W/B,N/W,,,G+/W";

// Everything the viewer changes and gives back.
class ConsoleState {
 public:
  // Must run before the viewer's first change, or it would record the viewer's own settings. The
  // image belongs to the size noted with it.
  ConsoleState() : con_(console::current()) {
    colour_ = con_.colour();
    area_ = workAreas().current();
    rows_ = con_.screen().rows();
    cols_ = con_.screen().cols();
    shape_ = con_.cursorShape();
    row_ = con_.row();
    col_ = con_.col();
    blink_ = con_.blink();
    image_ = con_.save();
    f5_ = con_.hotKey(key::F5);
  }
  // The order matters: the old mode comes back before the image, which was saved at that size, and
  // the cursor is placed last so that neither step can leave it elsewhere. The begin and end calls
  // hold these screen steps together.
  ~ConsoleState() {
    con_.setKey(key::F5, f5_);
    workAreas().select(area_);
    con_.setColour(colour_);
    con_.setCursorShape(shape_);
    con_.begin();
    con_.setMode(rows_, cols_);
    con_.setBlink(blink_);
    con_.restore(image_);
    con_.setCursor(row_, col_);
    con_.end();
  }
  // A copy would run the whole restore a second time when it is destroyed.
  ConsoleState(const ConsoleState&) = delete;
  ConsoleState& operator=(const ConsoleState&) = delete;

 private:
  console::Console& con_;
  std::string colour_, image_;
  int area_, rows_, cols_, shape_, row_, col_;
  bool blink_;
  console::HotKeyHandler f5_;
};

// The progress box's percentage and bar, drawn only when they change.
class StripProgress {
 public:
  explicit StripProgress(console::Console& con) : con_(con), attr_(console::pairAttribute(kBoxColour)) {}
  // Record 1 of 3 gives 33 percent and a bar of 15 cells. The percentage is rounded while the bar
  // is cut, so they can change at different records and both are compared. A count of zero gives 0
  // for both.
  void operator()(long record, long count) {
    const double share = count ? static_cast<double>(record) / static_cast<double>(count) : 0;
    const int percent = static_cast<int>(std::lround(share * 100));
    const int bar = count ? static_cast<int>(static_cast<double>(kBarWidth) / static_cast<double>(count) *
                                             static_cast<double>(record))
                          : 0;
    if (percent == percent_ && bar == bar_) return;
    percent_ = percent;
    bar_ = bar;
    con_.draw(kBarRow, kPercentCol, text::str(percent, 3) + "%", attr_);
    // Drawn over the shaded track that LERTEXTO lays down. A shorter bar would not erase a longer
    // one, so the record numbers are expected to rise.
    con_.draw(kBarRow, kBarCol, std::string(static_cast<std::size_t>(std::clamp(bar, 0, kBarWidth)), '\xDB'), attr_);
  }

 private:
  console::Console& con_;
  unsigned char attr_;
  // No computed value is -1 for a record within the count, so the first call draws.
  int percent_ = -1, bar_ = -1;
};

// On the viewer's 43 rows this is row 40, with the key help on row 41.
int frameBottom(const console::Console& con) { return con.maxRow() - 2; }

// Runs after the viewer's colour is set, since the box and the printing hint are drawn with no
// attribute of their own. The help row is blanked first and its texts are laid over it.
void drawFrame(console::Console& con) {
  const int bottom = frameBottom(con), help = bottom + 1, X = con.maxCol();
  con.box(kFrameTop, 0, bottom, X);
  const unsigned char arrows = console::pairAttribute("N/W");
  con.draw(kFrameTop + 1, X, "\x1E", arrows);
  con.draw(bottom - 1, X, "\x1F", arrows);
  con.draw(bottom, 1, "\x11", arrows);
  con.draw(bottom, X - 1, "\x10", arrows);
  const unsigned char bright = console::pairAttribute("W+/B"), plain = console::pairAttribute("W/B");
  con.draw(help, 0, std::string(static_cast<std::size_t>(X + 1), ' '), bright);
  con.draw(help, 1, "F5 ", bright);
  con.draw(help, 4, "Congela/Descongela", plain);
  con.draw(help, 25, "Imprimir: (T)exto na LPT1");
  con.draw(help, X - 11, "[Esc]", bright);
  con.draw(help, X - 4, "Sair", plain);
}

void drawScrollBars(console::Console& con, const console::Browser& browser, const dbf::Table& table) {
  const int bottom = frameBottom(con), X = con.maxCol();
  // The vertical track in the frame's right edge, the horizontal one in its bottom edge.
  const int first = kFrameTop + kTrackInset, last = bottom - kTrackInset;
  // On the 43 x 132 screen the vertical track covers rows 4 to 38 and the horizontal one columns 2
  // to 129.
  const int left = kTrackInset, right = X - kTrackInset;
  const unsigned char track = console::pairAttribute("N+/W"), marker = console::pairAttribute("W/N*");
  const long count = static_cast<long>(table.recordCount());
  const long record = static_cast<long>(table.recno());
  con.begin();
  for (int r = first; r <= last; ++r) con.draw(r, X, "\xDB", track);
  con.draw(bottom, left, std::string(static_cast<std::size_t>(right - left + 1), '\xDB'), track);
  // A division by zero yields 0, so an empty table puts the marker on the first row.
  const double perRecord = count ? static_cast<double>(last - first) / static_cast<double>(count) : 0;
  // The product counts from screen row 0. Record 2 of 100 gives 34 / 100 * 2 = 0.68, cut to 0, and
  // the next line lifts it to row 4. The last record needs its own case, as the product alone
  // would stop at row 34 and not at the track's end, 38.
  int row = static_cast<int>(perRecord * static_cast<double>(record));
  if (row < first) row = first;
  if (count > 0 && record == count) row = last;
  // At least 1, so that a browser without columns does not divide by zero.
  const int columns = std::max(browser.colCount(), 1);
  // Column 2 of 30 gives 127 / 30 * 2, cut to 8. The two cases below pin the first and last
  // columns to the track's ends; with a single column the right end wins.
  int col = static_cast<int>(static_cast<double>(right - left) / columns * browser.colPos());
  if (browser.colPos() == 1) col = left;
  if (browser.colPos() == browser.colCount()) col = right;
  con.draw(row, X, "\xFE", marker);
  con.draw(bottom, col, "\xFE", marker);
  con.end();
}

// The browser's view of the table: moves stay within the records.
console::BrowseSource tableSource(dbf::Table& table) {
  console::BrowseSource source;
  // Returns the distance within the records, not the one asked for: from record 95 of 100 a move
  // of 10 gives 5. Clamping the start covers a record pointer that stands past the last record.
  source.skip = [&table](long n) -> long {
    const long count = static_cast<long>(table.recordCount());
    if (count == 0) return 0;
    const long from = std::clamp(static_cast<long>(table.recno()), 1L, count);
    const long to = std::clamp(from + n, 1L, count);
    (void)moveInTable(table, [&] { return table.goTo(static_cast<std::uint32_t>(to)); });
    return to - from;
  };
  source.goTop = [&table] { (void)moveInTable(table, [&] { return table.goTop(); }); };
  source.goBottom = [&table] { (void)moveInTable(table, [&] { return table.goBottom(); }); };
  source.atRecord = [&table] { return table.recordCount() > 0 && !table.eof(); };
  return source;
}

// T: the plain lines to the printer file; a write that fails goes to the default error
// handler (Retry writes the line again, Default stops).
void sendPlainLines(console::Console& con, dbf::Table& table) {
  (void)moveInTable(table, [&] { return table.goTop(); });
  con.printer().setCounters(0, 0);
  con.setDevice(console::Device::Printer);
  con.setPrinterEcho(true);
  con.setScreenEcho(false);
  // One error object serves each line and the flush after them.
  RuntimeError failure("TERM", 2014, "Erro de grava\x87\xC6o");
  failure.file(con.printer().name()).retry().defaultable();
  bool going = true;
  for (; going && !table.eof(); (void)moveInTable(table, [&] { return table.skip(); })) {
    std::string line;
    // The fields are padded and join without a separator, so together they are the line as shown,
    // at most 308 characters; the padding at its end is then cut.
    for (int f = 0; f < static_cast<int>(table.fields().size()); ++f) line += table.field(f);
    line = text::trimEnd(line);
    // A false result ends the loop and skips the flush, but the device and echo settings below are
    // still put back.
    going = withDefaultHandler(failure, [&] { return con.printer().lineOut(line); });
  }
  // A buffered write fails at the flush as often as at the line.
  if (going) (void)withDefaultHandler(failure, [&] { return con.printer().flush(); });
  con.setScreenEcho(true);
  con.setDevice(console::Device::Screen);
  con.setPrinterEcho(false);
}

Value element(const Value& request, std::size_t n) {
  // The request must be an array, as the pointer is followed unchecked; LERTEXTO sees to that
  // through canPrint. Items count from 1, and one past the end gives an empty Value, so a short
  // request still prints.
  const Array& items = *request.asArray();
  return n <= items.size() ? items[n - 1] : Value();
}

}  // namespace

bool LERTEXTO(const Value& file, const Value&, const Value& request, const frontend::EntryServices& entry,
              const engine::TagTable& tags) {
  RoutineFrame frame("LERTEXTO");
  const std::string report = file.asText();
  const std::string prefix = engine::scratchPrefix();
  console::Console& con = console::current();
  // Declared before the tables and so destroyed after them: the caller's work area is selected
  // again once the scratch tables are gone, on the early returns as well.
  ConsoleState saved;

  con.setMode(kScreenRows, kScreenCols);
  TRJANELA(Value(kBoxTop), Value(kBoxLeft), Value(kBoxBottom), Value(kBoxRight), Value(kBoxColour), Value(),
           windowShadow());
  con.draw(kBarRow, kBarCol, std::string(kBarWidth, '\xB1'), console::pairAttribute(kBoxColour));

  // The report is replaced by its stripped copy only once that copy is complete.
  {
    // Lives only in this block, so the strip table is gone before the viewer's table is created.
    frontend::StrippedReport stripped;
    StripProgress progress(con);
    if (!frontend::withFileRetry(frontend::kReadError, report,
                                 [&] { return stripped.load(report, prefix, std::ref(progress)); }))
      return false;
    if (!frontend::withFileRetry(frontend::kWriteError, report, [&] { return stripped.writeCopy(report); }))
      return false;
  }

  std::vector<dbf::Field> fields;
  // Eight fields of 11 and 22 of 10 make 308 characters, so that much of each 500-character record
  // is shown.
  for (int n = 1; n <= 30; ++n) {
    std::string name = std::string("TELA") + (n < 10 ? "0" : "") + std::to_string(n);
    fields.push_back({name, dbf::FieldType::Character, static_cast<std::uint8_t>(n <= 8 ? 11 : 10)});
  }
  engine::ScratchTable viewerTable("tela", std::move(fields));
  const bool loaded = frontend::withFileRetry(frontend::kReadError, report, [&]() -> Status {
    if (Status s = viewerTable.create(prefix); !s) return s;
    Status s = viewerTable.fill(report);
    if (s) s = viewerTable.table()->goTop();
    // A partly filled table is dropped, so that another run of this lambda can create it anew.
    if (!s) viewerTable.drop();
    return s;
  });
  if (!loaded) return false;  // the stripped copy stays in the report's place
  // Valid until viewerTable.drop(). The browser's source and columns hold this reference, so the
  // browser must not be used after that.
  dbf::Table& table = *viewerTable.table();

  con.setCursorShape(0);
  con.setColour(kViewerColour);
  drawFrame(con);
  // With no action of its own, F5 comes out of the key wait as a plain key for the switch below.
  con.setKey(key::F5, {});
  // The browser fills the frame's inside.
  console::Browser browser(kFrameTop + 1, 1, frameBottom(con) - 1, con.maxCol() - 1, tableSource(table));
  for (int f = 0; f < static_cast<int>(table.fields().size()); ++f)
    browser.addColumn({"", [&table, f] { return table.field(f); }, ""});
  // Without headings and separators the neighbouring fields read as one running line.
  browser.setSeparator("");
  const bool canPrint = request.isArray() && !request.isEmpty();

  enum class Leave { No, Esc, Default, Choose, Text } leave = Leave::No;
  while (leave == Leave::No) {
    const int row = con.row(), col = con.col();
    // The browser settles first, because the scroll bars read the record and column it ends on.
    browser.forceStable();
    browser.hilite();
    drawScrollBars(con, browser, table);
    const int k = HOTINKEY(Value(0));
    browser.deHilite();
    con.setCursor(row, col);
    switch (k) {
      case key::F5:
        if (browser.freeze() == 0) {
          // On column 3 this freezes columns 1 to 3. The last two arguments of colorRect name the
          // colour pairs in swapped order, so frozen cells take the enhanced pair and the cursor
          // cell among them the standard one.
          browser.setFreeze(browser.colPos());
          browser.colorRect(1, 1, browser.rowCount(), browser.freeze(), 2, 1);
        } else {
          browser.setFreeze(0);
          browser.panHome();
          // Redraws the cells, which removes the swapped colours of the frozen block.
          browser.refreshAll();
        }
        break;
      case key::Esc: leave = Leave::Esc; break;
      case 'L': case 'l': if (canPrint) leave = Leave::Default; break;
      case 'R': case 'r': if (canPrint) leave = Leave::Choose; break;
      case 'T': case 't': leave = Leave::Text; break;
      default: console::applyMoveKey(browser, k); break;
    }
  }

  // Stays true for Esc and T, whose report is deleted below.
  bool consumed = true;
  // L passes mode 1 and R an empty mode. The request's second and third items are not read: "/p"
  // and the mode chosen here stand in for them.
  if (leave == Leave::Default || leave == Leave::Choose) {
    // The file printed is the stripped copy now standing in the report's place.
    engine::PrintEnd outcome = entry.print(
        element(request, 1), Value("/p"), leave == Leave::Default ? Value(1) : Value(), element(request, 4),
        element(request, 5), Value(), tags, entry.job);
    // A cancelled print counts as consumed too, so the file stays only after a failed one.
    consumed = outcome == engine::PrintEnd::Printed || outcome == engine::PrintEnd::Cancelled;
  } else if (leave == Leave::Text) {
    sendPlainLines(con, table);
  }
  // The table is closed before the report is deleted.
  viewerTable.drop();
  if (consumed) (void)fs::remove(report);
  return consumed;
}

}  // namespace tavro
