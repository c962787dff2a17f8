/*
 * Checks HOTINKEY on the headless terminal with scripted keys, reading elapsed time from its
 * virtual clock. One test covers the kinds of wait, the other what a hot-key handler is told.
 */
#include "console/key_wait.h"

#include <gtest/gtest.h>

#include "console/keys.h"
#include "console/testing/fixture.h"
#include "runtime/variables.h"

namespace tavro::console {
namespace {

using KeyWaitTest = HeadlessTest;

TEST_F(KeyWaitTest, WaitsAsTheSecondsSay) {
  double start = term->virtualClock().secondsSinceMidnight();
  EXPECT_EQ(HOTINKEY(), 0);  // nothing waiting: at once
  EXPECT_EQ(term->virtualClock().secondsSinceMidnight(), start);
  EXPECT_EQ(HOTINKEY(0.1), 0);
  EXPECT_NEAR(term->virtualClock().secondsSinceMidnight() - start, 0.1, 1e-9);
  term->pushKey('a', 0.05);
  EXPECT_EQ(HOTINKEY(0.1), 'a');
  // Due after 0.5 seconds, this key outlasts both the 0.1 wait and the call without seconds; the
  // unlimited wait then receives it.
  term->pushKey('b', 0.5);
  EXPECT_EQ(HOTINKEY(0.1), 0);
  EXPECT_EQ(HOTINKEY(), 0);  // still on its way
  EXPECT_EQ(HOTINKEY(0), 'b');
  EXPECT_EQ(con().lastKey(), 'b');
  EXPECT_EQ(HOTINKEY(0), key::Esc);  // an exhausted script never hangs
}

TEST_F(KeyWaitTest, BoundHandlerGetsTheCallersCallerAndKeyIsReturned) {
  std::vector<std::pair<std::string, int>> calls;
  con().setKey(key::F5, [&](const std::string& name, int line) { calls.push_back({name, line}); });
  term->pushKeys({'x', key::F5});
  RoutineFrame outer("TROCAPRN", 120);
  {
    // HOTINKEY adds its own frame above this one, so two levels up from it is TROCAPRN at 120, not
    // DBCHOICE at 77.
    RoutineFrame inner("DBCHOICE", 77);
    EXPECT_EQ(HOTINKEY(0), 'x');
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(HOTINKEY(0), key::F5);
  }
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], (std::pair<std::string, int>{"TROCAPRN", 120}));
  con().setKey(key::F5, nullptr);
  EXPECT_FALSE(con().hotKey(key::F5));
}

}  // namespace
}  // namespace tavro::console
