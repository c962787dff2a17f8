/*
 * Paints into a single row-by-row pixel array and serialises it as a bitmap. Lines, frames and
 * captions are all reduced to filled rectangles, and those to single dots, so clipping happens in
 * one place. The bitmap writer then reads the array back without changing it.
 */
#include "demo/data/canvas.h"

#include <algorithm>
#include <array>
#include <map>

namespace tavro::demo::data {

namespace {

// Each glyph: five rows of three pixels, bit 2 the left one.
const std::map<char, std::array<std::uint8_t, 5>>& glyphs() {
  // 'A' is 2, 5, 7, 5, 5: .#. then #.# then ### then #.# twice. Space has no entry and is drawn as
  // a gap.
  static const std::map<char, std::array<std::uint8_t, 5>> g = {
      {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}}, {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}},
      {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}}, {'G', {3, 4, 5, 5, 3}}, {'H', {5, 5, 7, 5, 5}},
      {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 2}}, {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}},
      {'M', {5, 7, 7, 5, 5}}, {'N', {7, 5, 5, 5, 5}}, {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}},
      {'Q', {2, 5, 5, 6, 3}}, {'R', {6, 5, 6, 5, 5}}, {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}},
      {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 2, 2}}, {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}},
      {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}}, {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}},
      {'2', {6, 1, 2, 4, 7}}, {'3', {6, 1, 2, 1, 6}}, {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 6, 1, 6}},
      {'6', {3, 4, 7, 5, 7}}, {'7', {7, 1, 1, 2, 2}}, {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 6}},
      {'(', {1, 2, 2, 2, 1}}, {')', {4, 2, 2, 2, 4}}, {'+', {0, 2, 7, 2, 0}}, {'-', {0, 0, 7, 0, 0}},
      {'=', {0, 7, 0, 7, 0}}, {'/', {1, 1, 2, 4, 4}}, {'.', {0, 0, 0, 0, 2}}, {',', {0, 0, 0, 2, 4}},
      {'$', {3, 6, 2, 3, 6}}, {':', {0, 2, 0, 2, 0}},
  };
  return g;
}

}  // namespace

Canvas::Canvas(int width, int height, Rgb background)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, background) {}

void Canvas::dot(int x, int y, Rgb c) {
  // Checked before indexing: an x past the right edge would otherwise land in the next row.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
}

// The corners may come in either order, and parts off the canvas are dropped dot by dot.
void Canvas::fill(int x0, int y0, int x1, int y1, Rgb c) {
  for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
    for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) dot(x, y, c);
}

void Canvas::frame(int x0, int y0, int x1, int y1, Rgb c) {
  hline(x0, x1, y0, c);
  hline(x0, x1, y1, c);
  vline(x0, y0, y1, c);
  vline(x1, y0, y1, c);
}

// Every font pixel becomes a block of scale by scale. "TAVRO" at x 14 and scale 4 advances 16 per
// character and returns 94.
int Canvas::caption(int x, int y, std::string_view text, Rgb c, int scale) {
  for (char ch : text) {
    auto it = glyphs().find(ch);
    if (it != glyphs().end())
      for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
          if (it->second[row] & (4 >> col))
            fill(x + col * scale, y + row * scale, x + col * scale + scale - 1, y + row * scale + scale - 1, c);
    // Three columns plus one blank; unknown characters advance as well.
    x += 4 * scale;
  }
  return x;
}

std::string Canvas::bmp() const {
  // Stores the value low byte first whatever the host's byte order, as the format requires.
  auto put32 = [](std::string& s, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  // Rounds the row up to a multiple of four: 310 pixels take 930 bytes, stored as 932.
  const std::size_t stride = (static_cast<std::size_t>(width_) * 3 + 3) & ~std::size_t{3};
  // A 14-byte file header and a 40-byte info header precede the pixels. Zero filling also supplies
  // the row padding and the header fields not set below, among them "no compression".
  std::string s(54 + stride * height_, '\0');
  s[0] = 'B', s[1] = 'M';
  put32(s, 2, static_cast<std::uint32_t>(s.size()));
  put32(s, 10, 54);
  put32(s, 14, 40);
  put32(s, 18, static_cast<std::uint32_t>(width_));
  // A positive height declares the rows bottom-up, which the row offset below has to match.
  put32(s, 22, static_cast<std::uint32_t>(height_));
  s[26] = 1;
  s[28] = 24;
  // The field counts pixels per metre: 72 / 0.0254 is about 2835.
  put32(s, 38, 2835);  // 72 pixels per inch
  put32(s, 42, 2835);
  for (int y = 0; y < height_; ++y) {
    std::size_t row = 54 + stride * static_cast<std::size_t>(height_ - 1 - y);
    for (int x = 0; x < width_; ++x) {
      Rgb p = at(x, y);
      s[row + 3 * x] = static_cast<char>(p.b);
      s[row + 3 * x + 1] = static_cast<char>(p.g);
      s[row + 3 * x + 2] = static_cast<char>(p.r);
    }
  }
  return s;
}

}  // namespace tavro::demo::data
