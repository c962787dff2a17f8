/*
 * Runs the TAVROXL entry on a test console with its build, help and refuse services replaced by
 * recorders. A test queues the keys the entry will read while it runs, goes through call(), which
 * turns a program end into an exit code, and then checks the recorded calls, the screen rows and
 * the caller's public variables. The last test reaches the same services through the routine
 * registry by name.
 */
#include "spreadsheet/xl_entry.h"

#include <gtest/gtest.h>

#include "console/keys.h"
#include "frontend/testing/fixture.h"
#include "runtime/error.h"
#include "runtime/routines.h"
#include "runtime/variables.h"
#include "spreadsheet/library.h"

namespace tavro::spreadsheet {
namespace {

struct Built {
  std::string file, outputSwitch;
  Value mode, pitch, options, copies;
};

// The lists built and refusals grow over the calls of one test, so a test that counts a second run
// clears them first. The lambdas in services hold this and must not run once the fixture is gone.
class XlEntry : public frontend::testing::FrontendTest {
 protected:
  void SetUp() override {
    FrontendTest::SetUp();
    XlEntryServices& s = services;
    s.build = [this](const Value& f, const Value& o, const Value& m, const Value& p, const Value& opt, const Value& c,
                     const printing::DocumentWritten&) {
      built.push_back({f.asText(), o.asText(), m, p, opt, c});
      // Read when a build runs, not when SetUp installs the lambda, so a test can change the
      // result between two calls.
      return outcome;
    };
    s.help = [this](const std::vector<std::string>& lines) { help = lines; };
    s.refuse = [this](const std::string& text) { refusals.push_back(text); };
  }
  // The exit code when the call ends the program, -1 when it returns.
  int call(std::vector<Value> params, bool* done = nullptr) {
    // The caller's variables, which the entry's assignments reach.
    for (const char* name : {"CVERSAO", "LSOMBRA", "XTEMP", "NSTDALN"})
      if (!vars::exists(name)) vars::declarePublic(name);
    // Only a normal return writes done. When ProgramExit cuts the call short, done keeps the value
    // the test gave it.
    try {
      const bool all = TAVROXL(params, services);
      if (done) *done = all;
    } catch (const ProgramExit& e) {
      return e.code;
    }
    return -1;
  }
  std::string row(int r) { return rowText(r, 16, 64); }

  XlEntryServices services;
  std::vector<Built> built;
  std::vector<std::string> help, refusals;
  XlsOutcome outcome = XlsOutcome::Delivered;
};

TEST_F(XlEntry, HelpEndsTheProgramWhateverElseIsGiven) {
  EXPECT_EQ(call({Value("/?x"), Value("/p"), Value(1)}), 0);
  ASSERT_EQ(help.size(), 23u);
  EXPECT_EQ(help[0], "TAVROXL v5.04 XL - Sistema de Impressao Tavrense.");
  EXPECT_EQ(help[2], "SINTAXE: TAVROXL [arquivo | mascara | @script] [saida] [impressora] [cpi] [/S]");
  EXPECT_EQ(help[18], "Exemplos: ");
  EXPECT_EQ(help[22], "         TAVROXL /S");
  EXPECT_TRUE(built.empty());
}

TEST_F(XlEntry, OneReportGoesToTheWorkbookBuildOnce) {
  // Arguments count by position: options fifth, copies seventh, rows ninth, columns tenth. The
  // blank fourth is the pitch, which reaches the build as /10CPI.
  EXPECT_EQ(call({Value("TEMP\\TEL12.TXL"), Value("/p"), Value(1), {}, Value("{,.T.}"), {}, Value("3"), {},
                  Value(25), Value(80)}),
            -1);
  ASSERT_EQ(built.size(), 1u);
  EXPECT_EQ(built[0].file, "TEMP\\TEL12.TXL");
  EXPECT_EQ(built[0].outputSwitch, "/p");
  EXPECT_EQ(built[0].mode.asNumber(), 1);
  EXPECT_EQ(built[0].pitch.asText(), "/10CPI");
  EXPECT_EQ(built[0].options.asText(), "{,.T.}");  // braces make no list here
  EXPECT_EQ(built[0].copies.asNumber(), 3);
  EXPECT_EQ(con().maxRow(), 24);
  EXPECT_EQ(vars::read("CVERSAO").asText(), "5.04 XL");
  EXPECT_EQ(vars::read("NSTDALN").asNumber(), 0);
  EXPECT_EQ(vars::read("XTEMP").asText(), "");
}

TEST_F(XlEntry, ScreenModeFromRowsAndColumns) {
  // The expected values are last indexes, so 43 by 132 gives 42 and 131. The order of the cases
  // matters: the second leaves the columns blank after a 132 column screen and expects 80, the
  // third leaves the rows blank and expects the 30 already set.
  const struct {
    Value rows, cols;
    int maxRow, maxCol;
  } cases[] = {{Value(43), Value(132), 42, 131}, {Value("30"), {}, 29, 79}, {{}, Value(132), 29, 131}};
  con().setMode(30, 80);
  for (const auto& c : cases) {
    call({Value("r.txl"), {}, {}, {}, {}, {}, {}, {}, c.rows, c.cols});
    EXPECT_EQ(con().maxRow(), c.maxRow);
    EXPECT_EQ(con().maxCol(), c.maxCol);
  }
}

TEST_F(XlEntry, AMaskIsConfirmedThenEveryFileItListsBecomesAWorkbook) {
  write("a.txl", "x");
  write("b.TXL", "x");
  write("c.txt", "x");
  term->pushKeys({key::Enter});
  EXPECT_EQ(call({Value("*.txl"), Value("/A")}), -1);
  EXPECT_EQ(row(10), "      com a extensao *.txl deste diret\xA2rio       ");
  EXPECT_EQ(rowText(6, 33, 45), "   ALERTA!   ");
  EXPECT_EQ(vars::read("NSTDALN").asNumber(), 1);
  ASSERT_EQ(built.size(), 2u);
  // Sorted so that the check does not depend on the order in which the folder lists its files. The
  // mask matches .TXL as well as .txl.
  std::vector<std::string> files{built[0].file, built[1].file};
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"a.txl", "b.TXL"}));
  EXPECT_EQ(term->tones().size(), 1u);
  // One report that could not be made tells the caller, after the others were tried.
  outcome = XlsOutcome::NotStarted;
  built.clear();
  // Starts as true so that the false checked below can only come from the entry's own return
  // value.
  bool done = true;
  term->pushKeys({key::Enter});
  call({Value("*.txl"), Value("/A")}, &done);
  EXPECT_FALSE(done);
  EXPECT_EQ(built.size(), 2u);
}

TEST_F(XlEntry, WithoutADotTheMaskIsTxtAndCancelEnds) {
  for (int keyCode : {key::Esc, int('C')}) {
    term->pushKeys({keyCode});
    EXPECT_EQ(call({Value("relatorio")}), 0);
    EXPECT_NE(row(10).find("com a extensao *.TXT deste diret\xA2rio"), std::string::npos);
  }
  EXPECT_TRUE(built.empty());
}

TEST_F(XlEntry, TheSwitchSCountsDownAndEscEnds) {
  // The Esc stops the countdown while it still reads 3, whereas the undisturbed run below gets
  // down to 1.
  term->pushKey(key::Esc, 2.5);
  EXPECT_EQ(call({Value("*.txl"), {}, {}, {}, {}, Value("/s")}), 0);
  EXPECT_EQ(rowText(20, 28, 51), "3 segundos para iniciar.");
  EXPECT_TRUE(built.empty());
  // Left alone, the countdown runs out and the work starts.
  con().setLastKey(0);
  write("a.txl", "x");
  EXPECT_EQ(call({Value("*.txl"), {}, {}, {}, {}, Value("/S")}), -1);
  EXPECT_EQ(rowText(20, 28, 51), "1 segundos para iniciar.");
  EXPECT_EQ(built.size(), 1u);
}

TEST_F(XlEntry, AScriptIsRefusedWithNothingTouched) {
  write("lista.scr", "a.txl /A\r\n");
  write("a.txl", "x");
  // Enter accepts the confirmation, so the exit code 1 comes from the refusal of the script and
  // not from a cancel, which gives 0.
  term->pushKeys({key::Enter});
  EXPECT_EQ(call({Value("@lista.scr")}), 1);
  EXPECT_NE(row(10).find("conforme instrucoes do arquivo lista.scr"), std::string::npos);
  ASSERT_EQ(refusals.size(), 1u);
  EXPECT_NE(refusals[0].find("lista.scr"), std::string::npos);
  EXPECT_TRUE(built.empty());
  EXPECT_EQ(listing(), "a.txl\nlista.scr\n");
}

TEST_F(XlEntry, TheRoutinesByNameUseTheServicesTheyWereRegisteredWith) {
  XlsServices xls;
  std::vector<std::string> told;
  xls.startApplication = [](const printing::DocumentWritten&) -> Value { throw RuntimeError("EXCEL", 4, "CO_E_CLASSSTRING"); };
  // The registered routines now hold a reference to the local told, which is why other services
  // must be registered before this test returns.
  xls.message = [&](const std::string& text) { told.push_back(text); };
  registerSpreadsheetRoutines(xls, services);
  std::vector<Value> params{Value("TEMP\\TEL1.TXL"), Value("/A")};
  for (const char* name : {"CVERSAO", "LSOMBRA", "XTEMP", "NSTDALN"})
    if (!vars::exists(name)) vars::declarePublic(name);
  const Value made = Routines::call("TAVROXL", params);
  write("rel.txl", "[CEL(1,1):TEXTO:a]\r\n");
  std::vector<Value> report{Value("rel.txl"), Value("/P")};
  Routines::call("IMP_XLS", report);
  // The library's own again for the tests after this one.
  const XlsServices own = libraryXls();
  registerSpreadsheetRoutines(own, libraryXlEntry(own));
  EXPECT_TRUE(made.asBool());
  ASSERT_EQ(built.size(), 1u);
  EXPECT_EQ(built[0].file, "TEMP\\TEL1.TXL");
  EXPECT_EQ(told, (std::vector<std::string>{"ERRO! Excel n\xC6o dispon\xA1vel. [CO_E_CLASSSTRING]"}));
}

}  // namespace
}  // namespace tavro::spreadsheet
