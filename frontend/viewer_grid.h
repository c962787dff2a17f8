// The viewer's browse over its table: one column per field with no heading and no
// separator, so that a record reads as one line of text panned sideways column by
// column; frozen columns stay at the left in the colour pair enhanced/standard.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/dbf/table.h"

namespace tavro::frontend {

class ViewerGrid {
 public:
  // The area's rectangle, corners inclusive. The table stays owned by the caller.
  ViewerGrid(dbf::Table& table, int top, int left, int bottom, int right);

  // Draws every visible cell with the current one highlighted (or not) and leaves the
  // record pointer on the current record.
  void draw(bool highlight);

  void up();
  void down();
  void pageUp();
  void pageDown();
  void goTop();
  void goBottom();
  void left();
  void right();
  void panLeft();
  void panRight();
  void home();  // leftmost visible column
  void end();   // rightmost visible column
  void panHome();  // first column
  void panEnd();   // last column
  // F5: freezes the columns up to the current one, or unfreezes and goes to the first.
  void toggleFreeze();

  long record() const { return record_; }
  long count() const { return count_; }
  int column() const { return column_ + 1; }  // from 1
  int columns() const { return static_cast<int>(widths_.size()); }
  int frozen() const { return frozen_; }
  int firstScrolled() const { return first_ + 1; }  // the first unfrozen column shown

 private:
  int rows() const { return bottom_ - top_ + 1; }
  // The columns shown, in screen order: the frozen ones, then from first_ on as far as
  // they fit whole.
  std::vector<int> shown() const;
  bool isShown(int column) const;
  // Makes the current column shown, panning as little as needed.
  void reveal();
  void moveRecord(long to);

  dbf::Table& table_;
  int top_, left_, bottom_, right_;
  std::vector<int> widths_;
  long count_ = 0;
  long record_ = 1;  // current record (1 also when empty)
  long rowTop_ = 1;  // record on the first row
  int column_ = 0, first_ = 0, frozen_ = 0;
};

}  // namespace tavro::frontend
