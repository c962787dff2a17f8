/*
 * Runs RAN under a virtual clock and a known seed, so the expected numbers can be worked out by
 * hand. The seed is program-wide state that a call replaces, which makes the order of calls within
 * a test matter.
 */
#include "console/scratch_number.h"

#include <gtest/gtest.h>

#include "console/testing/fixture.h"
#include "runtime/program.h"

namespace tavro::console {
namespace {

class ScratchNumberTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    randomSeed() = 1;
  }
  void at(double seconds) { term->virtualClock().set(seconds); }
};

TEST_F(ScratchNumberTest, RulesWithAFixedClock) {
  struct Case { double clock; Value max; double want; } cases[] = {
      {43257.25, 1, 1},        {43257.25, Value(), 58},   {43257.25, "abc", 58},
      {43257.25, 100, 58},     {43257.25, -10, 8},        {43257.25, 9999, 3262},
      {5.0, 9999, 511},  // near midnight: 5 -> 505 -> 50505
      {0.0, 100, 1},     // a clock standing at midnight ends too
  };
  for (const Case& c : cases) {
    // Keeps a case from starting at the seed the previous one left. From 1, 43257.25 modulo 9999
    // is 3261.25; plus 1 and truncated, that is 3262.
    randomSeed() = 1;
    at(c.clock);
    EXPECT_EQ(RAN(c.max), c.want) << c.clock;
  }
}

TEST_F(ScratchNumberTest, EachCallReplacesTheSeedWithTheUntruncatedResult) {
  at(43257.25);
  EXPECT_EQ(RAN(9999), 3262);
  EXPECT_DOUBLE_EQ(randomSeed(), 43258.25 / 3262.25);
  EXPECT_EQ(RAN(9999), 3659);
  EXPECT_EQ(RAN(99999), 53821);  // t below the maximum: 43257.25 * 100 + 43257.25
}

TEST_F(ScratchNumberTest, ZeroMaximumGivesOneAndAddsTheTime) {
  at(100.5);
  EXPECT_EQ(RAN(0), 1);
  EXPECT_DOUBLE_EQ(randomSeed(), 101.5);
}

}  // namespace
}  // namespace tavro::console
