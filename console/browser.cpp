/*
 * Shows table records in a screen window with one cursor cell, reading them through a source whose
 * pointer it moves by counted skips or to either end. Row moves are queued and column moves change
 * the layout at once; both leave the drawing to stabilize(), which applies the queued move, reads
 * unread rows one per call, repaints stale ones and lights the cursor cell. Moves and reads share
 * pointerRow_, the window row the source's pointer stands on, and count their skips from it. Rows
 * carry their own read and painted flags, so a one-row scroll in a taller window reads just the
 * row that came in.
 */
#include "console/browser.h"

#include <algorithm>

#include "console/console.h"
#include "console/keys.h"

namespace tavro::console {

namespace {

// Buffered drawing for one step, closed also when a column's value throws.
struct Batch {
  Batch() { current().begin(); }
  ~Batch() { current().end(); }
  // A copy would call end() a second time for a single begin().
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;
};

// Cuts or pads to exactly `width` characters, so a shorter value also overwrites what its cell
// showed before; a negative width gives an empty text.
std::string fitted(std::string text, int width) {
  text.resize(static_cast<size_t>(std::max(width, 0)), ' ');
  return text;
}

}  // namespace

// The colours are taken here, once; the source is not touched until the first configure().
Browser::Browser(int top, int left, int bottom, int right, BrowseSource source)
    : top_(top), left_(left), bottom_(bottom), right_(right), source_(std::move(source)), colours_(current().colours()) {}

void Browser::addColumn(BrowseColumn column) {
  // pictures_ runs parallel to columns_, and the picture has to be built before the column is
  // moved away.
  pictures_.emplace_back(column.picture);
  columns_.push_back(std::move(column));
  configured_ = false;
  stable_ = false;
}

void Browser::setPicture(int column, std::string picture) {
  if (column < 1 || column > colCount()) return;
  pictures_[static_cast<size_t>(column - 1)] = Picture(picture);
  columns_[static_cast<size_t>(column - 1)].picture = std::move(picture);
  configured_ = false;
  stable_ = false;
}

void Browser::setSeparator(std::string separator) {
  separator_ = std::move(separator);
  configured_ = false;
  stable_ = false;
}

// Returns 0 without calling the source when there is nothing to move, so reaching the row the
// pointer is already on costs no call.
long Browser::skip(long n) {
  if (n == 0 || !source_.skip) return 0;
  // A source that claims more than it was asked would break the row bookkeeping.
  return std::clamp(source_.skip(n), std::min(n, 0L), std::max(n, 0L));
}

// Pairs 1 to 5 map to slots 0 to 4; other numbers, such as 9 or -1, fall back to the standard
// pair.
unsigned char Browser::pairAttr(int pair) const {
  return colours_.attr(pair >= 1 && pair <= 5 ? static_cast<Slot>(pair - 1) : Standard);
}

// Column widths come from the headings and the pictures, else from the values of the
// record the pointer stands on now; the row count from the window and the headings.
void Browser::configure() {
  headings_ = std::any_of(columns_.begin(), columns_.end(), [](const BrowseColumn& c) { return !c.heading.empty(); });
  // Corners 11 and 17 span seven lines; a heading takes one, leaving six data rows. An inverted
  // window gets none.
  const int rows = left_ <= right_ ? std::max(bottom_ - top_ + 1 - (headings_ ? 1 : 0), 0) : 0;
  // Asked before any column value is called, since values read the current record and there may be
  // none.
  const bool onRecord = sourceAtRecord();
  widths_.clear();
  for (size_t i = 0; i < columns_.size(); ++i) {
    const BrowseColumn& c = columns_[i];
    size_t w = std::max<size_t>(c.heading.size(), 1);
    // A picture's mask decides the width ahead of the current value, which is then not evaluated.
    if (!pictures_[i].mask().empty())
      w = std::max(w, pictures_[i].mask().size());
    else if (onRecord && c.value)
      w = std::max(w, pictures_[i].text(c.value()).size());
    widths_.push_back(static_cast<int>(std::min<size_t>(w, 100000)));
  }
  if (rows != rowCount_ || rows_.size() != static_cast<size_t>(rows)) {
    rowCount_ = rows;
    rows_.assign(static_cast<size_t>(rows), Row{});
    rowPos_ = std::clamp(rowPos_, 1, std::max(rows, 1));
    // The row list was just emptied, so a plain row move gives way to a full reread; a queued Top
    // or Bottom calls refill() itself and stays.
    if (pending_ == Move::None || pending_ == Move::Rows) pending_ = Move::Reread;
  }
  for (Row& r : rows_) {
    r.read = false;  // the cells of new or changed columns
    r.painted = false;
  }
  headingPainted_ = false;
  configured_ = true;
  colPos_ = std::clamp(colPos_, 1, std::max(colCount(), 1));
  freeze_ = std::clamp(freeze_, 0, colCount());
  layout();
  ensureVisible();
}

// Places the frozen columns first, then those from leftVisible_ on, until one does not fit whole.
// In a window of 52 with a separator of 3, four columns of 10 end at 49 and a fifth would need 62,
// so rightVisible_ becomes 4.
void Browser::layout() {
  placed_.clear();
  rightVisible_ = 0;
  // The upper bound is raised to freeze_ + 1 because with every column frozen it would otherwise
  // fall below the lower one, which std::clamp does not allow.
  leftVisible_ = std::clamp(leftVisible_, freeze_ + 1, std::max(colCount(), freeze_ + 1));
  const int width = right_ - left_ + 1, sep = static_cast<int>(separator_.size());
  int x = 0;
  auto place = [&](int c) {
    int gap = placed_.empty() ? 0 : sep;
    int w = widths_[static_cast<size_t>(c)];
    if (x + gap + w > width) {
      if (!placed_.empty() || width <= 0) return false;
      w = width;  // a first column wider than the window is cut
    }
    placed_.push_back({c, left_ + x + gap, w});
    x += gap + w;
    return true;
  };
  // When the frozen columns alone fill the window, rightVisible_ stays 0, which the column moves
  // test for.
  for (int c = 0; c < freeze_; ++c)
    if (!place(c)) return;
  for (int c = leftVisible_ - 1; c < colCount(); ++c) {
    if (!place(c)) return;
    rightVisible_ = c + 1;
  }
}

void Browser::ensureVisible() {
  if (colCount() == 0) return;
  colPos_ = std::clamp(colPos_, 1, colCount());
  if (colPos_ <= freeze_) return;
  if (colPos_ < leftVisible_) {
    leftVisible_ = colPos_;
    layout();
  }
  // Pans one column at a time, as widths differ. Stopping at leftVisible_ == colPos_ ends the loop
  // even when the column cannot fit beside the frozen ones.
  while (colPos_ > rightVisible_ && leftVisible_ < colPos_) {
    ++leftVisible_;
    layout();
  }
}

// Marks for repainting, without rereading: the whole window if the view panned, else just the
// cursor row, where the lit cell changed.
void Browser::columnsMoved(int oldLeft) {
  if (leftVisible_ != oldLeft) {
    for (Row& r : rows_) r.painted = false;
    headingPainted_ = false;
  } else if (rowPos_ <= rowCount_) {
    rows_[static_cast<size_t>(rowPos_ - 1)].painted = false;
  }
  lit_ = false;
  stable_ = false;
}

void Browser::setFreeze(int n) {
  if (!configured_) configure();
  freeze_ = std::clamp(n, 0, colCount());
  leftVisible_ = std::max(leftVisible_, freeze_ + 1);
  layout();
  ensureVisible();
  for (Row& r : rows_) r.painted = false;
  headingPainted_ = false;
  // A stable browser is redrawn here and stays stable; otherwise the cleared flags leave the work
  // to stabilize().
  if (stable_) paintAllNow();
}

// Column moves read no record, so they are carried out at once.
void Browser::moveColumn(const std::function<void()>& change) {
  if (!configured_) configure();
  if (colCount() == 0) return;
  const int oldLeft = leftVisible_;
  change();
  columnsMoved(oldLeft);
}

void Browser::left() {
  moveColumn([&] {
    if (colPos_ > 1) --colPos_;
    ensureVisible();
  });
}

void Browser::right() {
  moveColumn([&] {
    if (colPos_ < colCount()) ++colPos_;
    ensureVisible();
  });
}

void Browser::home() {
  // With frozen columns the leftmost visible one is column 1, not leftVisible_.
  moveColumn([&] { colPos_ = freeze_ > 0 || rightVisible_ == 0 ? 1 : leftVisible_; });
}

void Browser::end() {
  moveColumn([&] { colPos_ = rightVisible_ > 0 ? rightVisible_ : std::max(freeze_, 1); });
}

void Browser::panHome() {
  moveColumn([&] {
    colPos_ = 1;
    leftVisible_ = freeze_ + 1;
    layout();
  });
}

void Browser::panEnd() {
  moveColumn([&] {
    colPos_ = colCount();
    ensureVisible();
  });
}

void Browser::panLeft() {
  moveColumn([&] {
    if (leftVisible_ <= freeze_ + 1) return;
    --leftVisible_;
    layout();
    // The cursor is pulled along when its column drops off the right edge; the maximum covers a
    // rightVisible_ of 0, when no unfrozen column fits.
    if (colPos_ > freeze_ && colPos_ > rightVisible_) colPos_ = std::max(rightVisible_, leftVisible_);
  });
}

void Browser::panRight() {
  moveColumn([&] {
    if (rightVisible_ == 0 || rightVisible_ >= colCount()) return;
    ++leftVisible_;
    layout();
    if (colPos_ > freeze_ && colPos_ < leftVisible_) colPos_ = leftVisible_;
  });
}

void Browser::queue(Move move, long rows) {
  // Only one move can wait, so an earlier one is carried out first. Two down() calls in a row thus
  // move two records, and the hit flags tell of the last one.
  if (pending_ != Move::None) {
    if (!configured_) configure();
    applyMove();
  }
  pending_ = move;
  pendingRows_ = rows;
  lit_ = false;
  stable_ = false;
}

void Browser::down() { queue(Move::Rows, 1); }
void Browser::up() { queue(Move::Rows, -1); }
void Browser::pageDown() { queue(Move::Page, 1); }
void Browser::pageUp() { queue(Move::Page, -1); }
void Browser::goTop() { queue(Move::Top); }
void Browser::goBottom() { queue(Move::Bottom); }
void Browser::refreshAll() { queue(Move::Reread); }

void Browser::refreshCurrent() {
  if (rowPos_ <= dataRows_) rows_[static_cast<size_t>(rowPos_ - 1)].read = false;
  lit_ = false;
  stable_ = false;
}

// pointerRow_ follows the count really moved, so it stays right after a short skip; false means
// the row could not be reached.
bool Browser::moveTo(int row) {
  const long want = row - pointerRow_;
  const long moved = skip(want);
  pointerRow_ += static_cast<int>(moved);
  return moved == want;
}

void Browser::applyMove() {
  const Move move = pending_;
  pending_ = Move::None;
  // Cleared for every kind of move, so a refreshAll() also resets them.
  hitTop_ = hitBottom_ = false;
  if (rowCount_ == 0) return;
  switch (move) {
    case Move::None:
      return;
    case Move::Top:
      if (source_.goTop) source_.goTop();
      refill(1);
      return;
    case Move::Bottom:
      if (source_.goBottom) source_.goBottom();
      refill(rowCount_);
      return;
    case Move::Reread:
      // Skips by the tracked distance, not to a remembered record. Once stable that distance is 0,
      // so a record the pointer was moved to from outside becomes the anchor.
      if (dataRows_ > 0) moveTo(rowPos_);
      refill(rowPos_);
      return;
    case Move::Rows:
    case Move::Page:
      break;
  }
  if (dataRows_ > 0 && !moveTo(rowPos_)) {  // the records changed under the window
    refill(rowPos_);
    return;
  }
  // Counted from the cursor record, which the moveTo() above has put the pointer on.
  const long want = move == Move::Page ? pendingRows_ * rowCount_ : pendingRows_;
  const long moved = skip(want);
  hitBottom_ = want > 0 && moved < want;
  hitTop_ = want < 0 && moved > want;
  if (moved == 0) return;
  pointerRow_ += static_cast<int>(moved);
  if (dataRows_ == 0 || move == Move::Page) {
    refill(dataRows_ == 0 ? 1 : rowPos_);
    return;
  }
  const long target = rowPos_ + moved;
  if (target >= 1 && target <= dataRows_) {
    rows_[static_cast<size_t>(rowPos_ - 1)].painted = false;
    rowPos_ = static_cast<int>(target);
    rows_[static_cast<size_t>(rowPos_ - 1)].painted = false;
  } else if (target > dataRows_ && target <= rowCount_) {
    refill(static_cast<int>(target));  // records were added below the last one shown
  } else {
    // In a window of six, target 7 gives a shift of 1 and target 0 gives -1.
    scrollRows(static_cast<int>(target > rowCount_ ? target - rowCount_ : target - 1));
  }
}

// Fills the window around the record the pointer stands on, wanted on `wantedRow`:
// rows below it fill first, so that the window is as full as the records allow.
void Browser::refill(int wantedRow) {
  for (Row& r : rows_) {
    r.read = false;
    r.painted = false;
  }
  // No record: every row counts as empty and the cursor rests on row 1.
  if (!sourceAtRecord()) {
    dataRows_ = 0;
    rowPos_ = pointerRow_ = 1;
    return;
  }
  // Ten records, six rows, record 7 wanted on row 1: only three of five skips succeed, so row
  // becomes 3. Going back five reaches record 5, so p is -2, before is 2, the cursor lands on row
  // 3 and the pointer on row 1.
  int row = std::clamp(wantedRow, 1, rowCount_);
  const long after = skip(rowCount_ - row);
  if (after < rowCount_ - row) row = rowCount_ - static_cast<int>(after);
  // Goes back over the `after` records just passed and the row - 1 wanted above the anchor. A
  // source that stops early shows in p, which is how many records were found above.
  const long p = after + skip(-(after + row - 1));  // the pointer, from the anchor record
  const long before = std::max(0L, -p);
  rowPos_ = static_cast<int>(before) + 1;
  pointerRow_ = rowPos_ + static_cast<int>(p);
  // Too few records above: those below fill the rest, as many as reading them finds.
  dataRows_ = before < row - 1 ? rowCount_ : static_cast<int>(std::min<long>(rowCount_, before + 1 + after));
}

// The pointer stands on the new cursor record, `shift` rows past the window's bottom
// (> 0) or above its top (< 0): the rows move with their cells and colours.
void Browser::scrollRows(int shift) {
  const int n = std::abs(shift);
  // No shown row would survive the shift, so the window is filled anew.
  if (n >= rowCount_) {
    refill(shift > 0 ? rowCount_ : 1);
    return;
  }
  if (shift > 0) {
    std::rotate(rows_.begin(), rows_.begin() + n, rows_.end());
    // A fresh Row is unread, which makes stabilize() fetch it; the rotated rows keep their cells
    // and need only painting.
    for (int i = rowCount_ - n; i < rowCount_; ++i) rows_[static_cast<size_t>(i)] = Row{};
    rowPos_ = pointerRow_ = dataRows_ = rowCount_;
  } else {
    std::rotate(rows_.rbegin(), rows_.rbegin() + n, rows_.rend());
    for (int i = 0; i < n; ++i) rows_[static_cast<size_t>(i)] = Row{};
    dataRows_ = std::min(rowCount_, dataRows_ + n);
    rowPos_ = pointerRow_ = 1;
  }
  for (Row& r : rows_) r.painted = false;
}

void Browser::readRow(int row) {
  Row& r = rows_[static_cast<size_t>(row - 1)];
  r.painted = false;
  if (!moveTo(row)) {
    // Marked as read although it failed, or stabilize() would try this row again on each call and
    // forceStable() would not end.
    r.read = true;  // shown blank
    r.cells.clear();
    if (pointerRow_ < row) {  // fewer records below than the window counted on
      // With three records in six rows, the skip to row 4 leaves the pointer on row 3, so
      // dataRows_ drops to 3 and rows 4 to 6 are not tried.
      dataRows_ = std::max(pointerRow_, 0);
      rowPos_ = std::clamp(rowPos_, 1, std::max(dataRows_, 1));
    }
    return;
  }
  r.cells.clear();
  for (size_t c = 0; c < columns_.size(); ++c)
    r.cells.push_back(pictures_[c].text(columns_[c].value ? columns_[c].value() : std::string()));
  // Every read resets the pairs to standard and enhanced, dropping colours set by colorRect().
  r.pairs.assign(columns_.size(), {1, 2});
  r.attrs.clear();
  for (const BrowseColumn& c : columns_) r.attrs.push_back(c.attr ? c.attr() : -1);
  r.read = true;
}

void Browser::paintRow(int row) {
  Console& con = current();
  Row& r = rows_[static_cast<size_t>(row - 1)];
  const int y = top_ + (headings_ ? 1 : 0) + row - 1;
  const unsigned char standard = pairAttr(1);
  // The full width is cleared first, which also wipes rows without a record and the space right of
  // the last column.
  con.draw(y, left_, std::string(static_cast<size_t>(std::max(right_ - left_ + 1, 0)), ' '), standard);
  r.painted = true;
  // The size check keeps the indexing below valid for rows left blank or read before a column was
  // added.
  if (row > dataRows_ || r.cells.size() != columns_.size()) return;
  const int sep = static_cast<int>(separator_.size());
  for (size_t i = 0; i < placed_.size(); ++i) {
    const Placed& p = placed_[i];
    if (i > 0) con.draw(y, p.x - sep, separator_, standard);
    const auto [cellPair, cursorPair] = r.pairs[static_cast<size_t>(p.column)];
    const bool cursor = lit_ && row == rowPos_ && p.column + 1 == colPos_;
    const int own = r.attrs.size() == columns_.size() ? r.attrs[static_cast<size_t>(p.column)] : -1;
    // The lit cursor cell wins over the cell's own attribute, and that over the pair, so
    // colorRect() shows on ordinary cells only where attr gave -1.
    const unsigned char attr =
        cursor ? pairAttr(cursorPair) : own >= 0 ? static_cast<unsigned char>(own) : pairAttr(cellPair);
    con.draw(y, p.x, fitted(r.cells[static_cast<size_t>(p.column)], p.width), attr);
  }
}

void Browser::paintHeading() {
  // Set even without headings, so that stabilize() does not come back to it.
  headingPainted_ = true;
  if (!headings_) return;
  Console& con = current();
  const unsigned char standard = pairAttr(1);
  con.draw(top_, left_, std::string(static_cast<size_t>(std::max(right_ - left_ + 1, 0)), ' '), standard);
  const int sep = static_cast<int>(separator_.size());
  for (size_t i = 0; i < placed_.size(); ++i) {
    const Placed& p = placed_[i];
    if (i > 0) con.draw(top_, p.x - sep, separator_, standard);
    con.draw(top_, p.x, fitted(columns_[static_cast<size_t>(p.column)].heading, p.width), standard);
  }
}

void Browser::paintAllNow() {
  Batch batch;
  paintHeading();
  for (int i = 1; i <= rowCount_; ++i) paintRow(i);
  if (lit_) hilite();
}

// A step applies the queued move, reads one row, or finishes. Filling six rows with records thus
// takes eight calls: one move, six reads and the final repaint.
bool Browser::stabilize() {
  if (!configured_) configure();
  if (stable_) return true;
  Batch batch;
  if (pending_ != Move::None) {
    applyMove();
    return false;
  }
  if (!headingPainted_) paintHeading();
  // dataRows_ is tested afresh on each call because readRow() may have lowered it.
  for (int i = 1; i <= dataRows_; ++i) {
    if (!rows_[static_cast<size_t>(i - 1)].read) {
      readRow(i);
      paintRow(i);
      return false;
    }
  }
  for (int i = 1; i <= rowCount_; ++i)
    if (!rows_[static_cast<size_t>(i - 1)].painted) paintRow(i);
  // Reading left the pointer on the last row read; callers expect it on the cursor record once
  // this returns true.
  if (dataRows_ > 0) moveTo(rowPos_);
  stable_ = true;
  hilite();
  return true;
}

void Browser::forceStable() {
  Batch batch;
  while (!stabilize()) {
  }
}

void Browser::hilite() {
  // Set before painting, as paintRow() picks the cursor pair by it.
  lit_ = true;
  if (rowPos_ > rowCount_) return;
  const int y = top_ + (headings_ ? 1 : 0) + rowPos_ - 1;
  Batch batch;
  paintRow(rowPos_);
  // The screen cursor falls back to the left edge when the cursor column is not placed.
  int x = left_;
  for (const Placed& p : placed_)
    if (p.column + 1 == colPos_) x = p.x;
  current().setCursor(y, x);
}

// stable_ is left alone, so stabilize() on a stable browser returns at once and does not light the
// cell again; hilite() does.
void Browser::deHilite() {
  lit_ = false;
  if (rowPos_ <= rowCount_) paintRow(rowPos_);
}

// The pairs are stored in the rows, so they travel with a scroll and last until the row is read
// again. Limits are clamped to the window, so -5 to 99 means every row or column.
void Browser::colorRect(int top, int left, int bottom, int right, int cellPair, int cursorPair) {
  if (!configured_) configure();
  top = std::max(top, 1);
  bottom = std::min(bottom, rowCount_);
  left = std::max(left, 1);
  right = std::min(right, colCount());
  Batch batch;
  for (int i = top; i <= bottom; ++i) {
    Row& r = rows_[static_cast<size_t>(i - 1)];
    // Unread rows are passed over, since readRow() would overwrite their pairs.
    if (!r.read || r.pairs.size() != columns_.size()) continue;
    for (int c = left; c <= right; ++c) r.pairs[static_cast<size_t>(c - 1)] = {cellPair, cursorPair};
    paintRow(i);
  }
}

// Nothing is drawn here: after true the caller still has to run stabilize() or forceStable(). An
// unknown key leaves the browser unchanged.
bool applyMoveKey(Browser& browser, int key) {
  switch (key) {
    case key::Up: browser.up(); break;
    case key::Down: browser.down(); break;
    case key::Left: browser.left(); break;
    case key::Right: browser.right(); break;
    case key::CtrlLeft: browser.panLeft(); break;
    case key::CtrlRight: browser.panRight(); break;
    case key::PgUp: browser.pageUp(); break;
    case key::PgDn: browser.pageDown(); break;
    case key::CtrlPgUp: browser.goTop(); break;
    case key::CtrlPgDn: browser.goBottom(); break;
    case key::Home: browser.home(); break;
    case key::End: browser.end(); break;
    case key::CtrlHome: browser.panHome(); break;
    case key::CtrlEnd: browser.panEnd(); break;
    default: return false;
  }
  return true;
}

}  // namespace tavro::console
