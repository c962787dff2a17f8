#include "platform/terminal/clock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tavro::terminal {
namespace {

// Seconds apart on the clock face, across midnight too.
double apart(double a, double b) {
  const double d = std::fabs(a - b);
  return std::min(d, 24 * 3600.0 - d);
}

TEST(VirtualClock, StandsStillUnlessToldOrFollowsTheRealTime) {
  VirtualClock fixed;
  EXPECT_EQ(fixed.secondsSinceMidnight(), 12 * 3600.0);
  fixed.advance(30);
  EXPECT_EQ(fixed.secondsSinceMidnight(), 12 * 3600.0 + 30);

  // A run without a terminal: the real time of day, and waits still advance it.
  VirtualClock real;
  real.followRealTime();
  SystemClock system;
  EXPECT_LT(apart(real.secondsSinceMidnight(), system.secondsSinceMidnight()), 1.0);
  real.advance(90);
  EXPECT_LT(apart(real.secondsSinceMidnight(), system.secondsSinceMidnight() + 90), 1.0);
  real.set(3600);
  EXPECT_LT(apart(real.secondsSinceMidnight(), 3600), 1.0);
}

}  // namespace
}  // namespace tavro::terminal
