/*
 * Tests the cell grid on its own, without a console or terminal. Expected images are spelled out
 * byte by byte, so a change to the cell order or the layout of a pair fails here.
 */
#include "console/screen.h"

#include <gtest/gtest.h>

namespace tavro::console {
namespace {

TEST(ScreenTest, WritesClipAtTheEdges) {
  Screen s(5, 10);
  s.write(1, 7, "ABCDE", 0x1F);
  s.write(2, -2, "XYZ", 0x1F);
  s.write(9, 0, "gone", 0x1F);
  EXPECT_EQ(s.at(1, 7).ch, 'A');
  EXPECT_EQ(s.at(1, 9).ch, 'C');
  EXPECT_EQ(s.at(2, 0).ch, 'Z');
  EXPECT_EQ(s.at(2, 0).attr, 0x1F);
  s.fill(-3, -3, 100, 100, '#', 0x20);  // clipped, no fault
  EXPECT_EQ(s.at(4, 9), (Cell{'#', 0x20}));
}

TEST(ScreenTest, ImageRoundTripIsTwoBytesPerCellRowByRow) {
  Screen s(5, 10);
  s.write(1, 2, "ab", 0x1F);
  s.write(2, 2, "cd", 0x4E);
  std::string image = s.save(1, 2, 2, 3);
  // The literals are split because a hex escape takes in all the hex digits after it, and b, c and
  // d are such digits.
  EXPECT_EQ(image, std::string("a\x1F" "b\x1F" "c\x4E" "d\x4E"));
  Screen t(5, 10);
  t.restore(3, 5, 4, 6, image);
  EXPECT_EQ(t.save(3, 5, 4, 6), image);
  EXPECT_EQ(t.at(4, 6), (Cell{'d', 0x4E}));
}

TEST(ScreenTest, RectanglesClampToTheScreen) {
  Screen s(5, 10);
  s.write(4, 9, "Z", 0x70);
  // Past the last row and column: clamped onto them.
  EXPECT_EQ(s.save(5, 10, 6, 11), std::string("Z\x70"));
  // Both corners clamp to the top left cell, which leaves one cell of two bytes.
  EXPECT_EQ(s.save(-2, -2, 0, 0).size(), 2u);
  EXPECT_EQ(s.save(3, 3, 1, 1), "");  // inverted: nothing
  // A short image fills what it holds; a long one is cut.
  s.restore(0, 0, 0, 9, std::string("x\x01"));
  EXPECT_EQ(s.at(0, 0), (Cell{'x', 0x01}));
  EXPECT_EQ(s.at(0, 1), (Cell{' ', 0x07}));
  s.restore(0, 0, 0, 0, std::string("pqrs\x01"));
  EXPECT_EQ(s.at(0, 0).ch, 'p');
  EXPECT_EQ(s.at(0, 1).ch, ' ');
}

TEST(ScreenTest, Scrolls) {
  Screen s(4, 3);
  for (int r = 0; r < 4; ++r) s.write(r, 0, std::string(3, static_cast<char>('a' + r)), 0x07);
  s.scroll(0, 0, 3, 2, 1, 0x10);
  EXPECT_EQ(s.at(0, 0).ch, 'b');
  EXPECT_EQ(s.at(3, 0), (Cell{' ', 0x10}));
  // The rows now read b, c, d, blank; moving them down by two puts b in row 2 and c in row 3.
  s.scroll(0, 0, 3, 2, -2, 0x10);
  EXPECT_EQ(s.at(2, 0).ch, 'b');
  EXPECT_EQ(s.at(1, 0).ch, ' ');
  s.scroll(0, 0, 3, 2, 0, 0x20);
  EXPECT_EQ(s.at(2, 1), (Cell{' ', 0x20}));
}

}  // namespace
}  // namespace tavro::console
