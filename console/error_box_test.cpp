/*
 * Runs the default error handler through the console's box, using queued keys for the answers and
 * an empty queue for the end of input.
 */
#include "console/error_box.h"

#include <gtest/gtest.h>

#include "console/keys.h"
#include "console/testing/fixture.h"
#include "runtime/error.h"

namespace tavro::console {
namespace {

using ErrorBoxTest = HeadlessTest;

RuntimeError failure() {
  return RuntimeError("DBFCDX", 1001, "Erro de abertura").file("X.DBF").retry().defaultable();
}

TEST_F(ErrorBoxTest, ChoosesAButtonAndLeavesTheScreenAsItWas) {
  struct Case { std::vector<int> keys; ErrorChoice want; } cases[] = {
      {{key::Right, key::Enter}, ErrorChoice::Retry},
      {{key::Esc, key::Left, key::Enter}, ErrorChoice::Default},  // Esc: the box comes back
      {{'d'}, ErrorChoice::Default},
  };
  for (const Case& c : cases) {
    con().setColour("GR+/R");
    con().draw(12, 0, std::string(80, 'z'));
    std::string before = con().save();
    // The keys are queued beforehand because handleError() returns only after a choice; the check
    // for pending keys then proves that the box used them all.
    for (int k : c.keys) term->pushKey(k);
    EXPECT_EQ(handleError(failure()), c.want);
    EXPECT_EQ(term->pendingKeys(), 0u);
    EXPECT_EQ(con().save(), before);
    EXPECT_EQ(con().colour().substr(0, 6), "GR+/R,");
  }
}

TEST_F(ErrorBoxTest, EndOfInputTakesQuit) {
  // Quit writes its report to standard error, so capturing it keeps the test output clear and lets
  // the message be checked.
  testing::internal::CaptureStderr();
  try {
    handleError(failure());
    ADD_FAILURE() << "Quit expected";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.code, 1);
  }
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Erro de abertura"), std::string::npos);
}

}  // namespace
}  // namespace tavro::console
