/*
 * Checks that a marked signal throws once, waits for a hold, and is set by the installed handlers.
 * The mark and the ended state belong to the whole process, so each test clears them with
 * markEndSignal(0) before the next one runs.
 */
#include "runtime/end_signals.h"

#include <gtest/gtest.h>

#include <signal.h>

#include "runtime/error.h"
#include "runtime/program.h"

namespace tavro {
namespace {

// -1 stands for no ProgramExit; 128 plus a signal number is never negative, so the two cannot be
// confused.
int exitCodeOf(const std::function<void()>& steps) {
  try {
    steps();
  } catch (const ProgramExit& exit) {
    return exit.code;
  }
  return -1;
}

TEST(EndSignals, ASignalEndsTheProgramOnceAtTheNextCheck) {
  endIfSignalled();  // none: nothing happens
  markEndSignal(SIGHUP);
  EXPECT_EQ(exitCodeOf(endIfSignalled), 128 + SIGHUP);
  EXPECT_EQ(pendingEndSignal(), 0);
  EXPECT_EQ(exitCodeOf(endIfSignalled), -1) << "what runs on the way out is not cut short";
  markEndSignal(0);
}

TEST(EndSignals, AHoldLetsItWait) {
  markEndSignal(SIGTERM);
  {
    EndSignalHold hold;
    EXPECT_EQ(exitCodeOf(endIfSignalled), -1);
    EXPECT_EQ(pendingEndSignal(), SIGTERM);
  }
  EXPECT_EQ(exitCodeOf(endIfSignalled), 128 + SIGTERM);
  markEndSignal(0);
}

TEST(EndSignals, OneThatCameDuringTheLastHeldStepsStillFailsTheProgram) {
  bool hooked = false;
  addEndHook([&] { hooked = true; });
  const int code = runProgram([] {
    EndSignalHold hold;
    // Nothing polls after this mark inside the steps, so the expected 130 must come from
    // runProgram itself.
    markEndSignal(SIGINT);
  });
  EXPECT_EQ(code, 128 + SIGINT);
  EXPECT_TRUE(hooked);
  markEndSignal(0);
}

TEST(EndSignals, TheHandlersMarkTheSignalAndLeaveAnIgnoredOneIgnored) {
  struct sigaction saved[3] {};
  const int signals[3] = {SIGHUP, SIGTERM, SIGINT};
  // Dispositions outlive the test; they are put back at the end.
  for (int i = 0; i < 3; ++i) sigaction(signals[i], nullptr, &saved[i]);
  ::signal(SIGHUP, SIG_IGN);
  ::signal(SIGTERM, SIG_DFL);
  installEndSignals();
  ::raise(SIGTERM);
  // raise returns only after the handler has run, so the mark is readable at once.
  EXPECT_EQ(pendingEndSignal(), SIGTERM);
  markEndSignal(0);
  ::raise(SIGHUP);
  EXPECT_EQ(pendingEndSignal(), 0) << "started under nohup, it stays so";
  for (int i = 0; i < 3; ++i) sigaction(signals[i], &saved[i], nullptr);
}

}  // namespace
}  // namespace tavro
