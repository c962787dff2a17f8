// A small RGB canvas for drawing the demonstration's pictures by code: rectangles,
// lines and captions in a 3 by 5 pixel font, saved as a 24-bit Windows bitmap.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavro::demo::data {

struct Rgb {
  std::uint8_t r = 255, g = 255, b = 255;
};

class Canvas {
 public:
  Canvas(int width, int height, Rgb background = {});
  int width() const { return width_; }
  int height() const { return height_; }
  Rgb at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

  void dot(int x, int y, Rgb c);  // outside the canvas: nothing
  void fill(int x0, int y0, int x1, int y1, Rgb c);  // corners inclusive
  void hline(int x0, int x1, int y, Rgb c) { fill(x0, y, x1, y, c); }
  void vline(int x, int y0, int y1, Rgb c) { fill(x, y0, x, y1, c); }
  void frame(int x0, int y0, int x1, int y1, Rgb c);
  // Upper-case letters, digits and " ()+-=/.,$:" from the top-left corner, 4 pixels a
  // character; others show as blanks. Gives the x after the text.
  int caption(int x, int y, std::string_view text, Rgb c, int scale = 1);

  // Bottom-up rows, each padded to four bytes, blue-green-red.
  std::string bmp() const;

 private:
  int width_, height_;
  std::vector<Rgb> pixels_;
};

}  // namespace tavro::demo::data
