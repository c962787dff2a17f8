/*
 * Keeps a current record and column over a table and paints the part that fits the rectangle. The
 * movement methods change positions only: moveRecord keeps the record within the visible rows, and
 * reveal pans until the column is among those shown() lists. The screen changes when draw is
 * called, which reads the cells from the table again. Field widths and the record count are taken
 * once, in the constructor, so the table must keep its structure and size while the grid is in
 * use.
 */
#include "frontend/viewer_grid.h"

#include <algorithm>
#include <string>

#include "console/console.h"

namespace tavro::frontend {

ViewerGrid::ViewerGrid(dbf::Table& table, int top, int left, int bottom, int right)
    : table_(table), top_(top), left_(left), bottom_(bottom), right_(right) {
  for (const dbf::Field& f : table.fields()) widths_.push_back(f.length);
  count_ = static_cast<long>(table.recordCount());
}

std::vector<int> ViewerGrid::shown() const {
  std::vector<int> cols;
  int used = 0;
  for (int c = 0; c < frozen_ && c < columns(); ++c) {
    cols.push_back(c);
    used += widths_[c];
  }
  const int width = right_ - left_ + 1;
  for (int c = first_; c < columns(); ++c) {
    // The first scrolled column shows even when it is cut, so the current one is seen.
    if (used + widths_[c] > width && c != first_) break;
    cols.push_back(c);
    used += widths_[c];
  }
  return cols;
}

bool ViewerGrid::isShown(int column) const {
  std::vector<int> cols = shown();
  return std::find(cols.begin(), cols.end(), column) != cols.end();
}

// Panning one column at a time stops at the first position where the current column fits. With 130
// positions, eight columns of 11 and then 22 of 10, a jump to the last stops with first_ at 17,
// because 13 columns of 10 fill the width exactly.
void ViewerGrid::reveal() {
  if (column_ < frozen_) return;
  if (column_ < first_) first_ = column_;
  while (!isShown(column_) && first_ < column_) ++first_;
}

void ViewerGrid::moveRecord(long to) {
  if (count_ == 0) return;
  record_ = std::clamp(to, 1L, count_);
  if (record_ < rowTop_) rowTop_ = record_;
  if (record_ > rowTop_ + rows() - 1) rowTop_ = record_ - rows() + 1;
}

void ViewerGrid::up() { moveRecord(record_ - 1); }
void ViewerGrid::down() { moveRecord(record_ + 1); }

void ViewerGrid::pageDown() {
  if (count_ == 0) return;
  // The top row moves before the record so that the cursor keeps its screen row; moveRecord alone
  // would scroll just far enough to put the record on the last row.
  rowTop_ = std::clamp(rowTop_ + rows(), 1L, std::max(1L, count_ - rows() + 1));
  moveRecord(record_ + rows());
}

void ViewerGrid::pageUp() {
  if (count_ == 0) return;
  rowTop_ = std::max(1L, rowTop_ - rows());
  moveRecord(record_ - rows());
}

void ViewerGrid::goTop() {
  rowTop_ = 1;
  moveRecord(1);
}

void ViewerGrid::goBottom() {
  rowTop_ = std::max(1L, count_ - rows() + 1);
  moveRecord(count_);
}

void ViewerGrid::left() {
  if (column_ > 0) --column_;
  reveal();
}

void ViewerGrid::right() {
  if (column_ < columns() - 1) ++column_;
  reveal();
}

void ViewerGrid::panLeft() {
  if (first_ <= frozen_) return;
  --first_;
  // Panning back can push the current column off the right edge; the last one shown then takes
  // over.
  if (column_ >= frozen_ && !isShown(column_)) column_ = shown().back();
}

void ViewerGrid::panRight() {
  if (shown().back() >= columns() - 1) return;
  ++first_;
  if (column_ >= frozen_ && column_ < first_) column_ = first_;
}

void ViewerGrid::home() { column_ = shown().front(); }
void ViewerGrid::end() { column_ = shown().back(); }

void ViewerGrid::panHome() {
  column_ = 0;
  first_ = std::min(frozen_, columns() - 1);
}

void ViewerGrid::panEnd() {
  column_ = columns() - 1;
  reveal();
}

void ViewerGrid::toggleFreeze() {
  if (frozen_ == 0) {
    frozen_ = column_ + 1;
    first_ = std::min(std::max(first_, frozen_), columns() - 1);
  } else {
    frozen_ = 0;
    column_ = 0;
    first_ = 0;
  }
}

void ViewerGrid::draw(bool highlight) {
  console::Console& con = console::current();
  const unsigned char standard = con.attr(console::Standard);
  const unsigned char enhanced = con.attr(console::Enhanced);
  const std::vector<int> cols = shown();
  con.begin();
  for (int i = 0; i < rows(); ++i) {
    const int row = top_ + i;
    const long rec = rowTop_ + i;
    int x = left_;
    if (rec <= count_) {
      table_.goTo(static_cast<std::uint32_t>(rec));
      for (int c : cols) {
        if (x > right_) break;
        const bool frozen = c < frozen_;
        const bool current = highlight && rec == record_ && c == column_;
        unsigned char attr = frozen ? enhanced : standard;
        // The frozen block is already in the enhanced pair, so its current cell takes the standard
        // one to stand out.
        if (current) attr = frozen ? standard : enhanced;
        std::string cell = table_.field(c);
        cell.resize(std::min<std::size_t>(cell.size(), static_cast<std::size_t>(right_ - x + 1)));
        con.draw(row, x, cell, attr);
        x += widths_[c];
      }
    }
    // Blanks cover what an earlier draw left after the last cell, and whole rows past the last
    // record.
    if (x <= right_) con.draw(row, x, std::string(static_cast<std::size_t>(right_ - x + 1), ' '), standard);
  }
  con.end();
  if (count_ > 0) table_.goTo(static_cast<std::uint32_t>(record_));
}

}  // namespace tavro::frontend
