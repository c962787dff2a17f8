/*
 * Drives the default error handler and the program runner through whole failures and checks what
 * the user sees and which exit code results. A scripted presenter replaces the error box: it
 * records each box and answers with button numbers counted from 1, so a script fixes the path
 * through Quit, Retry or Default. The fixture resets the process-wide presenter, variables and
 * network flag around the tests built on it.
 */
#include "runtime/error.h"


#include "runtime/dates.h"
#include "runtime/program.h"
#include "runtime/testing/fixture.h"

namespace tavro {
namespace {

using ErrorHandler = testing::RuntimeTest;

TEST(RuntimeErrorText, BoxLinesAndButtons) {
  struct Case { RuntimeError e; std::vector<std::string> lines; std::vector<std::string> buttons; };
  const Case cases[] = {
      {RuntimeError("DBFNTX", 1001, "Erro de abertura").file("PRINTER.DBF").osCode(2).retry()
           .defaultable(),
       {"Error DBFNTX/1001  Erro de abertura: PRINTER.DBF", "(DOS Error 2)"},
       {"Quit", "Retry", "Default"}},
      {RuntimeError("TERM", std::nullopt, "Falha").operation("WRITE").warning(),
       {"Warning TERM/???  Falha: WRITE"}, {"Quit"}},
      {RuntimeError("BASE", 5, "Sem nome"), {"Error BASE/5  Sem nome"}, {"Quit"}},
      // The file name wins over the operation.
      {RuntimeError("X", 1, "D").operation("OP").file("F").defaultable(), {"Error X/1  D: F"},
       {"Quit", "Default"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.e.lines(), c.lines);
    EXPECT_EQ(c.e.buttons(), c.buttons);
  }
}

TEST_F(ErrorHandler, QuitReportsTheActiveRoutinesAndExitsWithOne) {
  testing::ScriptedPresenter presenter({1});
  setErrorPresenter(&presenter);
  ::testing::internal::CaptureStderr();
  int code = runProgram([] {
    // The innermost frame is reported first. Both are locals, still alive when the report is
    // built.
    RoutineFrame main("MAIN", 12);
    RoutineFrame dialog("RELATORIO", 340);
    withDefaultHandler([] {
      throw RuntimeError("DBFNTX", 1001, "Erro de abertura \x87").file("TEMP\\TEL1.TTM").osCode(32)
          .retry();
    });
    ADD_FAILURE() << "went on after Quit";
  });
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 1);
  // Byte 87 in code page 850 comes out as UTF-8 C3 A7, and the OS code joins the first line
  // instead of taking its own.
  EXPECT_EQ(err,
            "Error DBFNTX/1001  Erro de abertura \xC3\xA7: TEMP\\TEL1.TTM (DOS Error 32)\n"
            "Called from RELATORIO(340)  \n"
            "Called from MAIN(12)  \n");
}

TEST_F(ErrorHandler, WithoutPresenterQuitIsTakenAtOnce) {
  ::testing::internal::CaptureStderr();
  int code = runProgram([] {
    // Nobody can answer, so the offered Retry and Default go unused.
    withDefaultHandler([] { throw RuntimeError("BASE", 1, "X").retry().defaultable(); });
  });
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Error BASE/1  X \n");
  EXPECT_EQ(code, 1);
}

TEST_F(ErrorHandler, RetryRepeatsAndDefaultSkips) {
  testing::ScriptedPresenter presenter({0, 2, 3});  // Esc, Retry, Default
  setErrorPresenter(&presenter);
  int attempts = 0;
  // Run one fails, Esc shows the box again without a run, Retry makes run two, Default ends it:
  // two attempts, three boxes. A lambda that only throws would deduce void, hence the spelled-out
  // int.
  int result = withDefaultHandler([&]() -> int {
    ++attempts;
    throw RuntimeError("DBFNTX", 1001, "Erro").retry().defaultable();
  });
  EXPECT_EQ(attempts, 2);
  EXPECT_EQ(result, 0);  // the empty result
  EXPECT_EQ(presenter.shown.size(), 3u);
}

TEST_F(ErrorHandler, FailedOutcomesTakeTheTemplateAndTheirCode) {
  testing::ScriptedPresenter presenter({2});  // Default, the second button here
  setErrorPresenter(&presenter);
  RuntimeError tmpl = RuntimeError("DBFNTX", 1001, "Erro de abertura").file("X.DBF").defaultable();
  // Only the OS code 2 of the failed Status reaches the box; its text and path give way to the
  // template's.
  EXPECT_FALSE(withDefaultHandler(tmpl, [] { return Status(Error::system(2, "n\xC6o foi poss\xA1vel abrir", "x.dbf")); }));
  ASSERT_EQ(presenter.shown.size(), 1u);
  EXPECT_EQ(presenter.shown[0],
            (std::vector<std::string>{"Error DBFNTX/1001  Erro de abertura: X.DBF", "(DOS Error 2)"}));
}

TEST_F(ErrorHandler, GuardedBlockTurnsFailuresIntoRecovery) {
  testing::ScriptedPresenter presenter;
  setErrorPresenter(&presenter);
  std::string path;
  guarded([&] {
    path += "steps ";
    // Inside a guarded block the handler shows no box, even with Retry on offer; the failure goes
    // straight to the recovery.
    withDefaultHandler([] { throw RuntimeError("EXCEL", 1, "Falha").retry(); });
    path += "not here ";
  }, [&] { path += "recovery"; });
  EXPECT_EQ(path, "steps recovery");
  EXPECT_TRUE(presenter.shown.empty());
  EXPECT_FALSE(insideGuardedBlock());
  // Nested: the inner block recovers, the outer goes on.
  guarded([&] { guarded([] { throw std::runtime_error("x"); }, [&] { path = "inner"; }); },
          [&] { path = "outer"; });
  EXPECT_EQ(path, "inner");
  // Ending the program is no failure: it passes through.
  EXPECT_THROW(guarded([] { endProgram(3); }, [] {}), ProgramExit);
  // The block's mark must come off on the exception path too.
  EXPECT_FALSE(insideGuardedBlock());
}

TEST_F(ErrorHandler, NetworkErrorFlag) {
  EXPECT_FALSE(networkError());
  setNetworkError();
  EXPECT_TRUE(networkError());
  setNetworkError(false);
  EXPECT_FALSE(networkError());
}

using Program = testing::RuntimeTest;

TEST_F(Program, EndHooksRunOnEveryPathLastFirst) {
  struct Case { const char* what; std::function<void()> entry; int code; };
  const Case cases[] = {
      {"return", [] {}, 0},
      {"endProgram", [] { endProgram(0); }, 0},
      {"unhandled failure", [] { throw RuntimeError("BASE", 1, "X").retry(); }, 1},
      {"other exception", [] { throw std::runtime_error("boom"); }, 1},
  };
  // Running the hooks empties the list, so each round adds its own; they hold `order` by reference
  // and run before it goes out of scope.
  for (const Case& c : cases) {
    std::string order;
    addEndHook([&] { order += "tables "; });
    // Leaves its mark, then throws: the tables hook must still run.
    addEndHook([&] { order += "scratch "; throw std::runtime_error("hook fails"); });
    int terminal = addEndHook([&] { order += "terminal "; });
    removeEndHook(terminal);
    addEndHook([&] { order += "screen "; });
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(runProgram(c.entry), c.code) << c.what;
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(order, "screen scratch tables ") << c.what;
  }
}

TEST_F(Program, StartUpDefaults) {
  // Other values go in first, so the checks prove that runProgram resets them before the entry
  // runs.
  dates::setFormat("dd/mm/yy");
  randomSeed() = 42;
  runProgram([] {
    EXPECT_EQ(dates::format(), "mm/dd/yy");
    EXPECT_EQ(dates::epoch(), 1900);
    EXPECT_EQ(randomSeed(), 1.0);
  });
  char arg0[] = "tavro", arg1[] = "REL.TXT", arg2[] = "/p";
  char* argv[] = {arg0, arg1, arg2, nullptr};
  std::vector<std::string> got;
  // argv[0] is dropped: three arguments in, two passed on.
  EXPECT_EQ(runProgram(3, argv, [&](const std::vector<std::string>& a) { got = a; }), 0);
  EXPECT_EQ(got, (std::vector<std::string>{"REL.TXT", "/p"}));
}

}  // namespace
}  // namespace tavro
