/*
 * Tests four library routines by running each on a fresh headless console and reading back cells,
 * cursor, tones and the variables YPOS and NCENA. Variables and the error presenter outlive a
 * single test, so the fixture resets them on both sides of each one. A scripted presenter records
 * the error screens, and a ProgramExit thrown by the default error handling is turned into an exit
 * code the test can compare.
 */
#include "console/utilities.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "console/colour.h"
#include "console/testing/fixture.h"
#include "platform/fs/testing/fixture.h"
#include "runtime/error.h"
#include "runtime/testing/fixture.h"
#include "runtime/variables.h"

namespace tavro {
namespace {

class Utilities : public console::HeadlessTest {
 protected:
  void SetUp() override {
    // The base class installs the console, so it runs before the rest of the setup.
    HeadlessTest::SetUp();
    vars::clearAll();
    setErrorPresenter(&presenter);
  }
  void TearDown() override {
    // The presenter is a member of the fixture, so its pointer is withdrawn before the object goes
    // away.
    setErrorPresenter(nullptr);
    vars::clearAll();
  }
  // Runs f; the exit code when the default error handler ended the program, else -1.
  template <class F>
  int ending(F f) {
    // Catches ProgramExit alone; any other exception reaches the test framework and fails the
    // test.
    try {
      f();
    } catch (const ProgramExit& e) {
      return e.code;
    }
    return -1;
  }
  testing::ScriptedPresenter presenter;
};

TEST_F(Utilities, FileNamesKeepTheEightDotThreeLimits) {
  struct Case {
    const char* name;
    bool valid;
  };
  // The first dot decides: "A.B.C" has the name "A" and the extension "B.C", three characters, and
  // passes. "ABCDEFGHI.TXT" fails with nine characters before the dot, "A.TEXT" with four after
  // it.
  const Case cases[] = {
      {"REPORT.TXT", true},        {"ABCDEFGH.TXT", true}, {"LONGFILENAMEWITHOUTDOT", true},
      {"A.B.C", true},             {".TXT", true},         {"A.", true},
      {"ABCDEFGHI.TXT", false},    {"A.TEXT", false},      {"ABCDEFGHIJ.", false},
  };
  for (const Case& c : cases) {
    // Set again in each round, because an invalid name leaves the window's colour current.
    con().setColour("W/N");
    con().draw(14, 25, "antes");
    const std::string before = con().save();
    // One key is ready for the window; whether it is still pending afterwards tells if the window
    // opened.
    term->pushKey('x');
    EXPECT_EQ(VALNOME(Value(c.name)), c.valid) << c.name;
    // An invalid name sounded its tone and waited for the key; the screen is back and
    // the window's colour stays current. A valid one touched nothing.
    EXPECT_EQ(term->pendingKeys(), c.valid ? 1u : 0u) << c.name;
    EXPECT_EQ(con().save(), before) << c.name;
    EXPECT_EQ(con().colour().substr(0, 5), c.valid ? "W/N,N" : "GR+/R") << c.name;
    while (term->pendingKeys()) con().inkey(std::nullopt);
  }
  // One tone for each of the three invalid names, none for the valid ones.
  ASSERT_EQ(term->tones().size(), 3u);
  EXPECT_EQ(term->tones()[0].hertz, 100);
  EXPECT_EQ(term->tones()[0].ticks, 1);
}

TEST_F(Utilities, OccurrencesAreCountedByRemovingEachOne) {
  struct Case {
    const char* search;
    const char* text;
    int count;
  };
  // "aba" occurs once in "ababa": taking it out leaves "ba", so overlapping matches do not count
  // twice.
  const Case cases[] = {{"ab", "aabb", 2}, {"aa", "aaaa", 2}, {"X", "abc", 0}, {"", "abc", 0},
                        {"a", "AaA", 1},   {"abc", "ab", 0},  {"x", "", 0},    {"aba", "ababa", 1}};
  for (const Case& c : cases) EXPECT_EQ(OCORRE(c.search, c.text), c.count) << c.search << " in " << c.text;
}

TEST_F(Utilities, TheScrollBarsThumbIsNotRounded) {
  struct Case {
    double top, bottom, position, total;
    double ypos;
    int thumbRow;
  };
  // With rows 5 to 15 and a total of 20, the thumb is expected at 6 + position * 8 / 20: position
  // 3 gives 7.2, drawn on row 7. Position 1 is expected at 6, not 6.4.
  const Case cases[] = {
      {5, 15, 5, 20, 8, 8},       {5, 15, 3, 20, 7.2, 7},  {5, 15, 1, 20, 6, 6},
      {5, 15, 20, 20, 14, 14},    {5, 15, 0, 20, 6, 6},    // no clamping, no end test
      {5, 7, 5, 20, 6, 6},        // a track of one row: the divisions by zero give 0
  };
  for (const Case& c : cases) {
    con().clearScreen();
    con().setCursor(2, 3);
    const Value y = BAROL(Value(c.top), Value(0), Value(c.bottom), Value(70), Value(1), Value(c.position), Value(c.total));
    EXPECT_DOUBLE_EQ(y.asNumber(), c.ypos) << c.position << "/" << c.total;
    EXPECT_DOUBLE_EQ(vars::read("YPOS").asNumber(), c.ypos);
    EXPECT_EQ(ch(c.thumbRow, 70), 0xB2);
    EXPECT_EQ(at(c.thumbRow, 70), console::pairAttribute("N+*/W"));
    EXPECT_EQ(ch(static_cast<int>(c.top), 70), 30);
    EXPECT_EQ(ch(static_cast<int>(c.bottom), 70), 31);
    // The arrows' rows and the thumb's row are left out, so this checks the bare track.
    for (int r = static_cast<int>(c.top) + 1; r < c.bottom; ++r)
      if (r != c.thumbRow) {
        EXPECT_EQ(at(r, 70), console::pairAttribute("W*/N"));
      }
    EXPECT_EQ(con().row(), 2);
    EXPECT_EQ(con().col(), 3);
  }
}

TEST_F(Utilities, AShortListDrawsNoBarAndGivesYposAsItIs) {
  vars::assign("YPOS", Value(12.5));
  con().clearScreen();
  // A total of 10 equals bottom - top, the largest list that still gets no bar.
  EXPECT_EQ(BAROL(Value(5), Value(0), Value(15), Value(70), Value(1), Value(3), Value(10)).asNumber(), 12.5);
  EXPECT_EQ(ch(5, 70), ' ');
  vars::clearAll();
  // With YPOS cleared there is nothing to return, so the call ends in an error naming the
  // variable.
  EXPECT_EQ(ending([] { BAROL(Value(5), Value(0), Value(15), Value(70), Value(1), Value(3), Value(10)); }), 1);
  ASSERT_EQ(presenter.shown.size(), 1u);
  EXPECT_NE(presenter.shown[0][0].find("YPOS"), std::string::npos);
}

TEST_F(Utilities, TheSpinnerCyclesItsFrames) {
  vars::declarePublic("NCENA");
  vars::assign("NCENA", Value(1));
  con().setCursor(3, 4);
  std::string shown;
  // Ten calls from frame 1 show frames 1 to 8, then 1 and 2, which leaves NCENA at 3.
  for (int i = 0; i < 10; ++i) {
    RODANDO();
    shown += static_cast<char>(ch(24, 79));
    EXPECT_EQ(at(24, 79), console::pairAttribute("GR+/R"));
  }
  EXPECT_EQ(shown, "/-\\|/-\\|/-");
  EXPECT_EQ(vars::read("NCENA").asNumber(), 3);
  EXPECT_EQ(con().row(), 3);
  EXPECT_EQ(con().col(), 4);
  EXPECT_EQ(con().cursorShape(), 1);
}

TEST_F(Utilities, TheSpinnerNeverWritesIntoACapturedReport) {
  fs::testing::TempFolder folder;
  vars::declarePublic("NCENA");
  // Frame 8 is the last one, so this call also checks the step back to 1.
  vars::assign("NCENA", Value(8));
  ASSERT_TRUE(con().printer().setFile("REL.TTM"));
  EXPECT_TRUE(con().printer().writeAt(2, 5, "linha"));
  // Output is now set to go to the printer only; the frame must still reach the screen, and all
  // three settings must come back unchanged.
  con().setDevice(console::Device::Printer);
  con().setPrinterEcho(true);
  con().setScreenEcho(false);
  RODANDO();
  EXPECT_EQ(ch(24, 79), '|');
  EXPECT_EQ(at(24, 79), console::pairAttribute("W+/BG"));
  EXPECT_EQ(vars::read("NCENA").asNumber(), 1);
  EXPECT_EQ(con().device(), console::Device::Printer);
  EXPECT_TRUE(con().printerEcho());
  EXPECT_FALSE(con().screenEcho());
  EXPECT_EQ(con().printer().row(), 2);
  // Column 10 is the start column 5 plus the five letters of "linha".
  EXPECT_EQ(con().printer().col(), 10);
  con().printer().close();
  std::ifstream in("REL.TTM", std::ios::binary);
  // Two line ends lead to row 2 and five blanks to column 5; a spinner byte in the report would
  // break this exact match.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "\r\n\r\n     linha");
  con().setDevice(console::Device::Screen);
  con().setPrinterEcho(false);
  con().setScreenEcho(true);
}

TEST_F(Utilities, TheSpinnerNeedsAFrameNumber) {
  EXPECT_EQ(ending([] { RODANDO(); }), 1);  // no NCENA
  for (double n : {0.0, 9.0, -1.0}) {
    vars::declarePublic("NCENA");
    vars::assign("NCENA", Value(n));
    EXPECT_EQ(ending([] { RODANDO(); }), 1) << n;
  }
  vars::assign("NCENA", Value("1"));
  EXPECT_EQ(ending([] { RODANDO(); }), 1);
  // One error for the missing variable, three for numbers outside 1 to 8 and one for the text "1",
  // which is not taken as a number.
  EXPECT_EQ(presenter.shown.size(), 5u);
}

}  // namespace
}  // namespace tavro
