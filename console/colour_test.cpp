#include "console/colour.h"

#include <gtest/gtest.h>

namespace tavro::console {
namespace {

TEST(ColourTest, PairsToAttributes) {
  struct Case { const char* pair; int attr; } cases[] = {
      {"W/N", 0x07}, {"N/W", 0x70}, {"W+/BG", 63}, {"W+/B", 31}, {"GR+/R", 0x4E},
      {"w+/bg", 63}, {"gr+/r", 0x4E}, {"RB/GR", 0x65}, {"BR/N", 0x05},  // letters in any order
      {"W*/N", 0x87}, {"N*/W", 0xF0}, {"N+*/W", 0xF8}, {"R+/B", 0x1C},
      {"W", 0x07}, {"", 0x00}, {"N/N", 0x00},
  };
  for (const Case& c : cases) EXPECT_EQ(pairAttribute(c.pair), c.attr) << c.pair;
}

TEST(ColourTest, SettingReplacesOnlyGivenPairs) {
  ColourSet set;
  EXPECT_EQ(set.text(), "W/N,N/W,N/N,N/N,N/W");
  EXPECT_EQ(set.attr(Enhanced), 0x70);
  set.set("GR+/R");
  EXPECT_EQ(set.text(), "GR+/R,N/W,N/N,N/N,N/W");
  set.set(",W+/B,, ,R/W");  // empty and blank pairs keep their slots
  EXPECT_EQ(set.text(), "GR+/R,W+/B,N/N,N/N,R/W");
  EXPECT_EQ(set.attr(Enhanced), 31);
  set.set("B/W,G/W,R/W,W/R,N/G,W/B,junk");  // pairs past the fifth are ignored
  EXPECT_EQ(set.text(), "B/W,G/W,R/W,W/R,N/G");
}

}  // namespace
}  // namespace tavro::console
