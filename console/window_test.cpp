#include "console/window.h"

#include <gtest/gtest.h>

#include "console/testing/fixture.h"

namespace tavro::console {
namespace {

constexpr unsigned char kWin = 63;  // W+/BG

class WindowTest : public HeadlessTest {
 protected:
  // Paints the whole screen in one attribute so that the shadow shows.
  void paint(unsigned char attr) {
    con().screen().fill(0, 0, con().maxRow(), con().maxCol(), '.', attr);
    con().refresh();
  }
};

TEST_F(WindowTest, PlainWindowHasFrameBlankInteriorAndLeavesItsColour) {
  paint(0x07);
  EXPECT_TRUE(TRJANELA(10, 10, 14, 40));
  EXPECT_EQ(con().colour().substr(0, 6), "W+/BG,");
  EXPECT_FALSE(con().blink());
  for (int r = 9; r <= 15; ++r)
    for (int c = 9; c <= 41; ++c) {
      bool inside = r >= 10 && r <= 14 && c >= 10 && c <= 40;
      ASSERT_EQ(at(r, c), inside ? kWin : 0x07) << r << "," << c;
    }
  EXPECT_EQ(rowText(10, 10, 12), "\xDA\xC4\xC4");
  EXPECT_EQ(ch(10, 40), 0xBF);
  EXPECT_EQ(rowText(12, 10, 12), "\xB3  ");
  EXPECT_EQ(ch(12, 40), 0xB3);
  EXPECT_EQ(ch(14, 10), 0xC0);
  EXPECT_EQ(ch(14, 25), 0xC4);
  EXPECT_EQ(ch(14, 40), 0xD9);
  EXPECT_EQ(term->cell(14, 40).ch, 0xD9);
}

TEST_F(WindowTest, TitleOnTheTopEdge) {
  struct Case { const char* title; std::string top; } cases[] = {
      {"AB", std::string(11, '\xC4') + "\xB4 AB \xC3" + std::string(12, '\xC4')},
      // Longer than the field of 29: cut on the right, marks first.
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0", "\xB4 ABCDEFGHIJKLMNOPQRSTUVWXYZ0"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", "\xB4 ABCDEFGHIJKLMNOPQRSTUVWXYZ0"},
  };
  for (const Case& c : cases) {
    TRJANELA(10, 10, 14, 40, Value(), c.title);
    EXPECT_EQ(rowText(10, 11, 39), c.top) << c.title;
    EXPECT_EQ(ch(10, 10), 0xDA);
    EXPECT_EQ(ch(10, 40), 0xBF);
  }
}

TEST_F(WindowTest, TitleColourStep) {
  // Omitted, equal, or a prefix of the window colour: nothing written.
  for (const char* tc : {"", "W+/BG", "W+/B"}) {
    TRJANELA(10, 10, 14, 40, "W+/BG", Value(), Value(), Value(), Value(), tc);
    for (int c = 10; c <= 40; ++c) ASSERT_EQ(at(10, c), kWin) << tc;
  }
  // A distinct title colour without a title: two blanks in the middle of the top edge.
  TRJANELA(10, 10, 14, 40, "W+/BG", Value(), Value(), Value(), Value(), "GR+/R");
  EXPECT_EQ(rowText(10, 24, 27), "\xC4  \xC4");
  EXPECT_EQ(at(10, 25), 0x4E);
  EXPECT_EQ(at(10, 26), 0x4E);
  EXPECT_EQ(at(10, 27), kWin);
  // With a title: blank, title, blank from left + (width - length) / 2.
  TRJANELA(10, 10, 14, 40, "W+/BG", "AB", Value(), Value(), Value(), "GR+/R");
  EXPECT_EQ(rowText(10, 24, 27), " AB ");
  EXPECT_EQ(at(10, 24), 0x4E);
}

TEST_F(WindowTest, TitleBarShowsTitleInBarAndOnTopRow) {
  TRJANELA(2, 5, 8, 30, "GR+/R", "Hi", Value(), "XXXXXXXXX", true, "W/N");
  EXPECT_EQ(rowText(2, 5, 7), "\xDF\xDF\xDF");
  EXPECT_EQ(ch(8, 5), 0xDC);
  EXPECT_EQ(ch(5, 5), ' ');  // the bar frame's blank sides replace the frame given
  // Bar: 23 blanks in W+/R (the window's background) with the title centred.
  EXPECT_EQ(rowText(3, 6, 28), std::string(10, ' ') + "Hi" + std::string(11, ' '));
  for (int c = 6; c <= 28; ++c) ASSERT_EQ(at(3, c), 0x4F);
  EXPECT_EQ(rowText(4, 5, 30), std::string(26, '\xC4'));
  EXPECT_EQ(at(4, 5), 0x4E);
  // Top row: " Hi " in the title colour at 5 + (25 - 2) / 2.
  EXPECT_EQ(rowText(2, 16, 19), " Hi ");
  EXPECT_EQ(at(2, 16), 0x07);
}

TEST_F(WindowTest, ShadowDarkensStripAndBottomRowOnce) {
  paint(0x1F);  // W+/B becomes W/N in the shadow
  TRJANELA(5, 10, 8, 20, Value(), Value(), true);
  for (int r = 4; r <= 10; ++r)
    for (int c = 9; c <= 23; ++c) {
      bool window = r >= 5 && r <= 8 && c >= 10 && c <= 20;
      bool strip = c >= 21 && c <= 22 && r >= 6 && r <= 9;
      bool bottom = r == 9 && c >= 12 && c <= 22;
      unsigned char want = window ? kWin : (strip || bottom) ? 0x07 : 0x1F;
      ASSERT_EQ(at(r, c), want) << r << "," << c;
      if (strip || bottom) {
        ASSERT_EQ(ch(r, c), '.');  // characters stay
      }
    }
}

TEST_F(WindowTest, ShadowAtTheScreenEdgesIsClampedOntoTheWindow) {
  paint(0x1F);
  TRJANELA(5, 60, 10, 79, Value(), Value(), true);
  for (int r = 6; r <= 10; ++r) EXPECT_EQ(at(r, 79), 135) << r;  // own right edge darkened
  EXPECT_EQ(at(5, 79), kWin);
  EXPECT_EQ(at(11, 79), 0x07);  // in both regions, darkened once
  EXPECT_EQ(at(11, 62), 0x07);
  EXPECT_EQ(at(11, 61), 0x1F);
  TRJANELA(20, 10, 24, 30, Value(), Value(), true);
  EXPECT_EQ(at(24, 11), kWin);
  for (int c = 12; c <= 30; ++c) ASSERT_EQ(at(24, c), 135) << c;  // own bottom row
  EXPECT_EQ(at(24, 32), 0x07);
}

TEST_F(WindowTest, ShadowInsideDarkensTheRectangle) {
  paint(0x1F);
  TRSOMBRA(2, 2, 3, 4, true);
  EXPECT_EQ(at(2, 2), 0x07);
  EXPECT_EQ(at(3, 4), 0x07);  // bottom row in both regions: once
  EXPECT_EQ(at(2, 5), 0x1F);
}

TEST(ShadowMapTest, Attributes) {
  struct Case { double in; int out; } cases[] = {
      {31, 7}, {63, 135}, {112, 128}, {0, 0}, {0x0F, 7}, {0x87, 8}, {0xFF, 0x77}, {0x4E, 6},
      {31.9, 7}, {256 + 31, 7}, {-1, 0x77},  // fractions dropped; out of range wraps
  };
  for (const Case& c : cases) {
    std::string s = TRSHADOW(c.in);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(static_cast<unsigned char>(s[0]), c.out) << c.in;
  }
}

}  // namespace
}  // namespace tavro::console
