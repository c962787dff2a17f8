// The screen as plain data: rows x columns of cells. Every operation clips to the screen;
// region save and restore clamp their rectangle to it instead.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/terminal.h"

namespace tavro::console {

using terminal::Cell;

class Screen {
 public:
  Screen(int rows = 25, int cols = 80);

  int rows() const { return rows_; }
  int cols() const { return cols_; }
  // Resizes and blanks every cell in `attr`.
  void resize(int rows, int cols, unsigned char attr = 0x07);

  bool contains(int row, int col) const { return row >= 0 && col >= 0 && row < rows_ && col < cols_; }
  Cell at(int row, int col) const;  // a blank W/N cell outside the screen
  void put(int row, int col, unsigned char ch, unsigned char attr);
  // Writes bytes along a row from (row, col); cells past the right edge are dropped.
  void write(int row, int col, std::string_view text, unsigned char attr);
  // Fills the rectangle (corners inclusive) with one character.
  void fill(int top, int left, int bottom, int right, unsigned char ch, unsigned char attr);
  // Scrolls the rectangle up by n rows (down for n < 0), blanking the rows uncovered;
  // n = 0 blanks it all.
  void scroll(int top, int left, int bottom, int right, int n, unsigned char attr);

  // A screen image: two bytes per cell (character, attribute), row by row, of the
  // rectangle clamped to the screen (an empty text when nothing is left of it).
  std::string save(int top, int left, int bottom, int right) const;
  // Puts an image back into the clamped rectangle; a short image fills only what it
  // holds, a longer one is cut.
  void restore(int top, int left, int bottom, int right, std::string_view image);
  // The whole screen.
  std::string save() const { return save(0, 0, rows_ - 1, cols_ - 1); }
  void restore(std::string_view image) { restore(0, 0, rows_ - 1, cols_ - 1, image); }

  const std::vector<Cell>& cells() const { return cells_; }

 private:
  struct Rect {
    int top, left, bottom, right;
    bool empty() const { return top > bottom || left > right; }
  };
  Rect clamp(int top, int left, int bottom, int right) const;
  int rows_, cols_;
  std::vector<Cell> cells_;
};

}  // namespace tavro::console
