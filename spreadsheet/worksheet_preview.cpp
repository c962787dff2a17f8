/*
 * Draws a worksheet as a grid in the console and runs the key loop that moves through it. The
 * constructor saves the screen, paints a title row and gives the browser a column of row numbers
 * and one for each sheet column. The browser's source callbacks change row_, and the column
 * callbacks read the sheet at that row, so the sheet must outlive the grid. The preview loop
 * alternates show and press until press returns false, and the destructor then puts back what was
 * saved.
 */
#include "spreadsheet/worksheet_preview.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "console/browser.h"
#include "console/keys.h"
#include "platform/automation/number_format.h"
#include "platform/automation/palette.h"

namespace tavro::spreadsheet {
namespace {

using automation::Sheet;
namespace xl = automation::xl;

// The sixteen console colours, as a VGA text screen shows them.
constexpr std::uint32_t kConsoleRgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                           0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                           0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Picks the smallest sum of squared red, green and blue differences among the first `count`
// colours; a tie keeps the lower index. Pure yellow, 0xFFFF00, is 85 * 85 = 7225 away from
// 0xFFFF55 and so gives 14.
int nearestConsoleColour(std::uint32_t rgb, int count) {
  int best = 0;
  long bestDistance = -1;
  for (int i = 0; i < count; ++i) {
    long d = 0;
    for (int shift : {16, 8, 0}) {
      long a = (rgb >> shift) & 0xFF, b = (kConsoleRgb[i] >> shift) & 0xFF;
      d += (a - b) * (a - b);
    }
    if (bestDistance < 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

constexpr int kPaper = 7;  // light grey: the background of a cell without fill
constexpr int kInk = 0;

// A cell's look as a console attribute: the fill as background (eight colours), the
// font colour as foreground, bold as the bright foreground.
int cellAttribute(const automation::Style& s) {
  int bg = kPaper, fg = kInk;
  if (auto rgb = automation::paletteRgb(s.fill)) bg = nearestConsoleColour(*rgb, 8);
  if (auto rgb = automation::paletteRgb(s.fontColour)) fg = nearestConsoleColour(*rgb, 16);
  if (s.bold) fg |= 8;
  // The background takes the high four bits and the foreground the low four: 7 and 0 give 0x70.
  // The fill is picked from eight colours only, so the top bit stays clear.
  return bg << 4 | fg;
}

// The text padded or cut to the width, placed as the alignment says; general alignment
// puts numbers to the right, as the spreadsheet does.
std::string placed(const std::string& text, int width, int horizontal, bool number) {
  if (static_cast<int>(text.size()) > width) {
    // A number too wide for its column shows as "#", as the spreadsheet does.
    return number ? std::string(static_cast<std::size_t>(width), '#') : text.substr(0, static_cast<std::size_t>(width));
  }
  std::size_t gap = static_cast<std::size_t>(width) - text.size();
  bool right = horizontal == xl::kRight || (horizontal == xl::kGeneral && number);
  bool centre = horizontal == xl::kCenter || horizontal == xl::kCenterAcross;
  // "abc" centred in 6 has a gap of 3: one blank before it and two after.
  std::size_t before = right ? gap : centre ? gap / 2 : 0;
  return std::string(before, ' ') + text + std::string(gap - before, ' ');
}

// 8.43 becomes 8, and a width of 0 still gets one character.
int shownWidth(double width) { return std::clamp(static_cast<int>(std::lround(width)), 1, 255); }

// Each column's widest formula that shows as written.
std::map<int, int> formulaWidths(const Sheet& sheet, const automation::ComputedTexts& computed) {
  std::map<int, int> widths;
  for (const auto& [row, cells] : sheet.rows())
    for (const automation::SheetCell& c : cells)
      if (c.kind == automation::CellKind::Formula && !computed.contains({row, static_cast<int>(c.col)})) {
        // A new column starts from the 0 that operator[] puts in. A text of 12 characters asks for
        // 13, one blank more.
        int& w = widths[static_cast<int>(c.col)];
        w = std::max(w, static_cast<int>(sheet.textOf(c).size()) + 1);
      }
  return widths;
}

}  // namespace

// The initialisers take the screen, colour and cursor shape before the body changes them.
WorksheetGrid::WorksheetGrid(console::Console& con, const Sheet& sheet, const automation::ComputedTexts& computed)
    : con_(con),
      computed_(computed),
      screen_(con.save()),
      colour_(con.colour()),
      cursorShape_(con.cursorShape()) {
  con.setCursorShape(0);
  // An empty sheet counts as one row and one column, which also keeps the upper bound of the clamp
  // below from falling under its lower bound.
  const int lastRow = std::max(sheet.lastRow(), 1);
  const int lastCol = std::max(sheet.lastColumn(), 1);

  con.setColour("N/W,W+/B");
  con.clearScreen();
  con.draw(0, 0, std::string(static_cast<std::size_t>(con.maxCol() + 1), ' '), 0x1F);
  con.draw(0, 1, "Visualiza\x87\xC6o: " + sheet.name() + "  (Esc fecha)", 0x1F);

  // The callbacks reach the member row_ through this reference, so they stay valid after the
  // constructor returns. The grid can't be copied, which keeps them tied to this one object.
  long& row = row_;
  console::BrowseSource source;
  // Returns the rows really moved: from row 58 of 60, a skip of 5 stops at 60 and returns 2.
  source.skip = [&row, lastRow](long n) {
    long to = std::clamp(row + n, 1L, static_cast<long>(lastRow));
    long moved = to - row;
    row = to;
    return moved;
  };
  source.goTop = [&row] { row = 1; };
  source.goBottom = [&row, lastRow] { row = lastRow; };
  browser_ = std::make_unique<console::Browser>(1, 0, con.maxRow(), con.maxCol(), source);

  const int numberWidth = std::max(3, static_cast<int>(std::to_string(lastRow).size()));
  browser_->addColumn({std::string(static_cast<std::size_t>(numberWidth), ' '),
                       [&row, numberWidth] { return placed(std::to_string(row), numberWidth, xl::kRight, false); },
                       "", [] { return 0x70; }});
  const std::map<int, int> formulas = formulaWidths(sheet, computed_);
  // Refers to the grid's own copy: the callbacks run later, when a temporary passed as the
  // argument would be gone.
  const automation::ComputedTexts& shown = computed_;
  for (int col = 1; col <= lastCol; ++col) {
    int width = shownWidth(sheet.width(col));
    // Formulas only widen a column: a width of 4 with a formula asking for 13 becomes 13.
    if (auto f = formulas.find(col); f != formulas.end()) width = std::max(width, std::min(f->second, 255));
    console::BrowseColumn column;
    column.heading = placed(automation::columnName(col), width, xl::kCenter, false);
    column.value = [&sheet, &shown, &row, col, width] {
      automation::CellValue v = sheet.value(static_cast<int>(row), col);
      const automation::Style& s = sheet.style(static_cast<int>(row), col);
      if (v.kind == automation::CellKind::Formula) {
        auto computedText = shown.find({static_cast<int>(row), col});
        if (computedText != shown.end()) {
          const std::string& t = computedText->second;
          // A computed text has no cell kind, so its first character decides: "6" or "-2" counts
          // as a number, "Total" doesn't. The cast keeps isdigit defined for characters above 127.
          const bool number = !t.empty() && (std::isdigit(static_cast<unsigned char>(t[0])) || t[0] == '-');
          return placed(t, width, s.horizontal, number);
        }
      }
      // Numbers in the marks the print has.
      std::string text =
          automation::displayText(v, sheet.styles().textAt(s.numberFormat), automation::Notation::File);
      bool number = v.kind == automation::CellKind::Number || v.kind == automation::CellKind::Date;
      return placed(text, width, s.horizontal, number);
    };
    column.attr = [&sheet, &row, col] { return cellAttribute(sheet.style(static_cast<int>(row), col)); };
    browser_->addColumn(std::move(column));
  }
  browser_->setSeparator("\xB3");
  // The row numbers stay in view while the other columns scroll; the step right takes the cursor
  // off them to the first sheet column.
  browser_->setFreeze(1);
  browser_->right();
}

WorksheetGrid::~WorksheetGrid() {
  con_.setColour(colour_);
  con_.setCursorShape(cursorShape_);
  con_.restore(screen_);
}

void WorksheetGrid::show() {
  browser_->forceStable();
  browser_->hilite();
}

bool WorksheetGrid::press(int k) {
  // Unlit before the move, so the old cell doesn't stay lit; the next show lights the new one.
  browser_->deHilite();
  if (k == key::Esc) return false;
  console::applyMoveKey(*browser_, k);
  return true;
}

void showWorksheetPreview(console::Console& con, const Sheet& sheet, const automation::ComputedTexts& computed) {
  // A local, so its destructor gives the screen back even when the loop is left by an exception.
  WorksheetGrid grid(con, sheet, computed);
  for (;;) {
    grid.show();
    // A wait without limit gives Esc when the keys run out.
    if (!grid.press(con.inkey(0))) break;
  }
}

}  // namespace tavro::spreadsheet
