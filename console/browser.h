// The table browser: a window of rows over a data source that it only ever asks to
// skip, with columns of text, a cursor cell, frozen columns and incremental drawing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/colour.h"
#include "console/widget_picture.h"

namespace tavro::console {

// The data source: a record pointer that the source keeps. The browser reads the
// current record through the columns and moves the pointer only through these actions.
struct BrowseSource {
  std::function<long(long)> skip;   // moves n records (signed), gives the count moved
  std::function<void()> goTop;      // to the first record
  std::function<void()> goBottom;   // to the last record
  // False while the pointer stands on no record (an empty table); optional.
  std::function<bool()> atRecord;
};

struct BrowseColumn {
  std::string heading;
  std::function<std::string()> value;  // the current record's text for this column
  std::string picture;
  // Optional: the attribute byte of the current record's cell, or -1 for the column's
  // pair; the cursor cell keeps its pair.
  std::function<int()> attr = nullptr;
};

class Browser {
 public:
  // The window's corners, inclusive. The browser takes the current colour text: cells
  // in its standard pair, the cursor cell in its enhanced pair.
  Browser(int top, int left, int bottom, int right, BrowseSource source);

  void addColumn(BrowseColumn column);
  void setPicture(int column, std::string picture);  // columns count from 1
  void setSeparator(std::string separator);           // drawn between columns

  int rowCount() const { return rowCount_; }  // data rows (the headings take a row when any is set)
  int rowPos() const { return rowPos_; }
  int colCount() const { return static_cast<int>(columns_.size()); }
  int colPos() const { return colPos_; }
  int freeze() const { return freeze_; }
  // The first n columns stay at the left while the others pan; the cells keep their
  // colours.
  void setFreeze(int n);
  bool stable() const { return stable_; }
  // Whether the last row move ran into the first or the last record.
  bool hitTop() const { return hitTop_; }
  bool hitBottom() const { return hitBottom_; }

  // Moves, carried out by the next stabilize().
  void down();
  void up();
  void pageDown();
  void pageUp();
  void goTop();
  void goBottom();
  void left();
  void right();
  void home();      // leftmost visible column
  void end();       // rightmost visible column
  void panHome();   // first column
  void panEnd();    // last column
  void panLeft();   // the view one column to the left, the cursor staying if it can
  void panRight();
  // Re-reads every row from the record under the cursor (also after the pointer was
  // moved by someone else: that record then shows on the cursor row), or only the
  // cursor row. Re-read rows lose the colours given by colorRect.
  void refreshAll();
  void refreshCurrent();

  // One step of bringing the window up to date; true once it is, with the record
  // pointer back on the cursor row and the cursor cell lit.
  bool stabilize();
  void forceStable();  // all the steps in one screen update
  void hilite();
  void deHilite();
  // Colours the cells of rows top..bottom and columns left..right (from 1) with pair
  // numbers of the colour text (1 standard, 2 enhanced, ...): the cell pair, and the
  // pair for the cursor cell when it lies there. Shown at once.
  void colorRect(int top, int left, int bottom, int right, int cellPair, int cursorPair);

 private:
  enum class Move { None, Rows, Page, Top, Bottom, Reread };
  struct Row {
    std::vector<std::string> cells;
    std::vector<std::pair<int, int>> pairs;  // per column: cell pair, cursor pair
    std::vector<int> attrs;                  // per column: own attribute or -1
    bool read = false;                       // cells hold the row's record
    bool painted = false;
  };
  struct Placed {
    int column;  // index into columns_
    int x;       // screen column
    int width;
  };

  void configure();
  void layout();
  void ensureVisible();
  void queue(Move move, long rows = 0);
  void applyMove();
  void refill(int wantedRow);
  void scrollRows(int shift);
  bool moveTo(int row);
  void readRow(int row);
  void paintRow(int row);
  void paintHeading();
  void paintAllNow();
  void moveColumn(const std::function<void()>& change);
  void columnsMoved(int oldLeft);
  unsigned char pairAttr(int pair) const;
  bool sourceAtRecord() const { return !source_.atRecord || source_.atRecord(); }
  long skip(long n);

  int top_, left_, bottom_, right_;
  BrowseSource source_;
  ColourSet colours_;
  std::vector<BrowseColumn> columns_;
  std::vector<Picture> pictures_;
  std::vector<int> widths_;
  std::string separator_;
  bool configured_ = false;
  bool headings_ = false;
  bool headingPainted_ = false;
  int rowCount_ = 0;
  std::vector<Row> rows_;
  int dataRows_ = 0;    // rows 1..dataRows_ hold records
  int rowPos_ = 1;      // the cursor row, from 1
  int pointerRow_ = 1;  // the row the source's pointer stands on
  int colPos_ = 1;
  int freeze_ = 0;
  int leftVisible_ = 1;   // first unfrozen column shown
  int rightVisible_ = 0;  // last unfrozen column shown (0: none)
  std::vector<Placed> placed_;
  Move pending_ = Move::Reread;
  long pendingRows_ = 0;
  bool stable_ = false;
  bool lit_ = false;
  bool hitTop_ = false, hitBottom_ = false;
};

// The moves of the standard navigation keys (arrows, PgUp, PgDn, Home, End and their
// Ctrl forms); false for any other key.
bool applyMoveKey(Browser& browser, int key);

}  // namespace tavro::console
