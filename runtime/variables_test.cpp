/*
 * Checks how named variables are found, hidden and dropped as routines start and return. Braced
 * scopes stand in for routine calls: a RoutineFrame opens one, and its destructor is the return,
 * so the checks after a closing brace see what the caller sees. The last test reads the same stack
 * of frames as a list of running routines.
 */
#include "runtime/variables.h"

#include "runtime/program.h"
#include "runtime/testing/fixture.h"

namespace tavro {
namespace {

using Variables = testing::RuntimeTest;

TEST_F(Variables, PrivateHidesAndIsRestoredOnReturn) {
  vars::declarePublic("NOMEXXX");
  // Declared in capitals and assigned in small letters: both spellings must reach one variable.
  vars::assign("nomexxx", Value("outer"));
  {
    RoutineFrame caller("RELATORIO");
    vars::declarePrivate("NomeXXX", Value("mine"));
    {
      RoutineFrame callee("TAVRO");
      EXPECT_EQ(vars::lookup("NOMEXXX"), Value("mine"));  // visible to routines it calls
      vars::assign("NOMEXXX", Value("changed by callee"));
    }
    EXPECT_EQ(vars::lookup("NOMEXXX"), Value("changed by callee"));
  }
  EXPECT_EQ(vars::lookup("NOMEXXX"), Value("outer"));
}

TEST_F(Variables, PublicDeclarationKeepsTheVisibleBinding) {
  struct Case { const char* what; bool before; Value expected; };
  const Case cases[] = {
      {"no binding: created holding .F.", false, Value(false)},
      {"a caller's private is kept", true, Value(3)},
  };
  for (const Case& c : cases) {
    vars::clearAll();
    RoutineFrame demo("MAIN");
    if (c.before) vars::declarePrivate("NMODO", Value(3));
    {
      RoutineFrame entry("TAVRO");
      vars::declarePublic("NMODO");
      EXPECT_EQ(vars::lookup("NMODO"), c.expected) << c.what;
      // No new variable appears in TAVRO here. The value goes to the public in the first case and
      // to MAIN's private in the second.
      vars::assign("NMODO", Value("4"));
    }
    // Checked after TAVRO has returned, so a binding owned by that frame would already be gone.
    EXPECT_EQ(vars::lookup("NMODO"), Value("4")) << c.what;
  }
}

TEST_F(Variables, AssignmentToAnUndeclaredName) {
  {
    RoutineFrame outer("OUTER");
    {
      RoutineFrame inner("INNER");
      vars::assign("XTEMP", Value("TEMP\\"));  // no binding: a private of INNER
      EXPECT_TRUE(vars::exists("xtemp"));
    }
    EXPECT_FALSE(vars::exists("XTEMP"));
    // With a private now open in OUTER, the same kind of assignment must change it rather than
    // create one in the inner frame.
    vars::declarePrivate("XTEMP", Value("dialog"));
    {
      RoutineFrame entry("TAVRO");
      vars::assign("XTEMP", Value(""));  // reaches the dialog's variable
    }
    EXPECT_EQ(vars::lookup("XTEMP"), Value(""));
  }
  EXPECT_FALSE(vars::exists("XTEMP"));
}

TEST_F(Variables, RedeclaringInTheSameFrameSetsIt) {
  RoutineFrame f("F");
  vars::declarePrivate("A", Value(1));
  vars::declarePrivate("A", Value(2));
  {
    RoutineFrame g("G");
    // A deeper frame hides the caller's A instead of setting it, so 2 comes back when G ends.
    vars::declarePrivate("A", Value(3));
  }
  EXPECT_EQ(vars::lookup("A"), Value(2));
}

TEST_F(Variables, ReadingAMissingNameOffersRetry) {
  testing::ScriptedPresenter presenter;
  setErrorPresenter(&presenter);
  ::testing::internal::CaptureStderr();
  EXPECT_THROW(vars::read("NADA"), ProgramExit);
  ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(presenter.shown.size(), 1u);
  EXPECT_EQ(presenter.shown[0][0], "Error BASE/1003  Vari\xA0vel n\xC6o existe: NADA");
  EXPECT_EQ(presenter.offered[0], (std::vector<std::string>{"Quit", "Retry"}));
}

TEST_F(Variables, ProgramEndDropsEveryBinding) {
  int code = runProgram([] {
    vars::declarePublic("AESTILO");
    vars::assign("LEFTOVER", Value(1));  // no routine active
  });
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(vars::exists("AESTILO"));
  EXPECT_FALSE(vars::exists("LEFTOVER"));
}

TEST_F(Variables, FramesFeedTheActiveRoutineList) {
  RoutineFrame a("DBCHOICE", 10);
  RoutineFrame b("PEGAPRN", 20);
  RoutineFrame c("HOTINKEY", 30);
  // Moves only the middle frame to another line; DBCHOICE must still report 10.
  b.at(25);
  auto list = activeRoutines();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].name, "HOTINKEY");
  EXPECT_EQ(list[1].line, 25);
  EXPECT_EQ(routineAbove(2)->name, "DBCHOICE");
  EXPECT_EQ(routineAbove(2)->line, 10);
  // Counting starts at the innermost frame as 0, so with three frames 3 is past the outermost and
  // gives nothing.
  EXPECT_FALSE(routineAbove(3));
}

}  // namespace
}  // namespace tavro
