/*
 * Checks runChild with real programs, once ended by the stop callback and once left to finish.
 */
#include "platform/automation/child_process.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/fs/testing/fixture.h"

namespace tavro::automation {
namespace {

TEST(ChildProcess, StopEndsARunningProgramAtOnce) {
  fs::testing::TempFolder folder;
  const auto start = std::chrono::steady_clock::now();
  int asked = 0;
  // The callback says stop on its fourth call, so the run must end long before the 30 seconds of
  // sleep or the limit of 60.
  ChildOutcome run = runChild({"sleep", "30"}, folder.path() + "/log", 60, [&] { return ++asked > 3; });
  EXPECT_TRUE(run.started);
  EXPECT_TRUE(run.stopped);
  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitCode, -1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));

  run = runChild({"true"}, folder.path() + "/log", 60, [] { return false; });
  EXPECT_FALSE(run.stopped);
  EXPECT_EQ(run.exitCode, 0);
}

}  // namespace
}  // namespace tavro::automation
