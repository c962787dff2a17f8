/*
 * Keeps the screen as one vector of cells, row after row, and does its drawing by changing that
 * vector. Single cells and text are tested position by position, while fill and scroll cut their
 * rectangle to the screen first and then index without a test. The image functions share one
 * clamping step and walk the cells in the same order, so an image fits back into a rectangle of
 * the same shape.
 */
#include "console/screen.h"

#include <algorithm>

namespace tavro::console {

Screen::Screen(int rows, int cols) : rows_(0), cols_(0) { resize(rows, cols); }

void Screen::resize(int rows, int cols, unsigned char attr) {
  // At least one row and one column remain, so clamp has a last cell to land on.
  rows_ = std::max(rows, 1);
  cols_ = std::max(cols, 1);
  cells_.assign(static_cast<size_t>(rows_) * cols_, Cell{' ', attr});
}

Cell Screen::at(int row, int col) const {
  if (!contains(row, col)) return Cell{};
  return cells_[static_cast<size_t>(row) * cols_ + col];
}

void Screen::put(int row, int col, unsigned char ch, unsigned char attr) {
  if (contains(row, col)) cells_[static_cast<size_t>(row) * cols_ + col] = Cell{ch, attr};
}

void Screen::write(int row, int col, std::string_view text, unsigned char attr) {
  if (row < 0 || row >= rows_) return;
  for (size_t i = 0; i < text.size(); ++i) {
    // The start may lie left of the screen: text written at column -2 loses two bytes and its
    // third lands in column 0.
    long c = static_cast<long>(col) + static_cast<long>(i);
    if (c >= cols_) break;
    if (c >= 0) put(row, static_cast<int>(c), static_cast<unsigned char>(text[i]), attr);
  }
}

void Screen::fill(int top, int left, int bottom, int right, unsigned char ch, unsigned char attr) {
  top = std::max(top, 0);
  left = std::max(left, 0);
  bottom = std::min(bottom, rows_ - 1);
  right = std::min(right, cols_ - 1);
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) cells_[static_cast<size_t>(r) * cols_ + c] = Cell{ch, attr};
}

void Screen::scroll(int top, int left, int bottom, int right, int n, unsigned char attr) {
  top = std::max(top, 0);
  left = std::max(left, 0);
  bottom = std::min(bottom, rows_ - 1);
  right = std::min(right, cols_ - 1);
  if (top > bottom || left > right) return;
  int height = bottom - top + 1;
  if (n == 0 || n >= height || -n >= height) {
    fill(top, left, bottom, right, ' ', attr);
    return;
  }
  auto copyRow = [&](int from, int to) {
    for (int c = left; c <= right; ++c)
      cells_[static_cast<size_t>(to) * cols_ + c] = cells_[static_cast<size_t>(from) * cols_ + c];
  };
  if (n > 0) {
    // Goes from the top down so that a row is read before it is overwritten: with rows 0 to 3 and
    // n = 1, row 1 goes to 0, 2 to 1 and 3 to 2.
    for (int r = top; r + n <= bottom; ++r) copyRow(r + n, r);
    fill(bottom - n + 1, left, bottom, right, ' ', attr);
  } else {
    // n is negative here, so the source lies above and the copy runs from the bottom up. With rows
    // 0 to 3 and n = -2, rows 1 and 0 go to 3 and 2.
    for (int r = bottom; r + n >= top; --r) copyRow(r + n, r);
    fill(top, left, top - n - 1, right, ' ', attr);
  }
}

Screen::Rect Screen::clamp(int top, int left, int bottom, int right) const {
  auto fit = [](int v, int last) { return std::clamp(v, 0, last); };
  return {fit(top, rows_ - 1), fit(left, cols_ - 1), fit(bottom, rows_ - 1), fit(right, cols_ - 1)};
}

std::string Screen::save(int top, int left, int bottom, int right) const {
  Rect r = clamp(top, left, bottom, right);
  std::string image;
  if (r.empty()) return image;
  image.reserve(static_cast<size_t>(r.bottom - r.top + 1) * (r.right - r.left + 1) * 2);
  for (int row = r.top; row <= r.bottom; ++row)
    for (int col = r.left; col <= r.right; ++col) {
      const Cell& cell = cells_[static_cast<size_t>(row) * cols_ + col];
      image += static_cast<char>(cell.ch);
      image += static_cast<char>(cell.attr);
    }
  return image;
}

void Screen::restore(int top, int left, int bottom, int right, std::string_view image) {
  Rect r = clamp(top, left, bottom, right);
  if (r.empty()) return;
  size_t i = 0;
  for (int row = r.top; row <= r.bottom; ++row)
    for (int col = r.left; col <= r.right; ++col) {
      // Stops before an incomplete pair, so the cells not reached keep what they had.
      if (i + 2 > image.size()) return;
      cells_[static_cast<size_t>(row) * cols_ + col] =
          Cell{static_cast<unsigned char>(image[i]), static_cast<unsigned char>(image[i + 1])};
      i += 2;
    }
}

}  // namespace tavro::console
