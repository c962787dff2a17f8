/*
 * Runs the entry with its print, viewer, spooler and help replaced by recorders, then checks which
 * of them was reached and with what values. The recorders also note the variables, the date format
 * and the tag table during the call, because part of that state is gone once the entry returns.
 * run() turns an ended program into its exit code, so both outcomes are compared the same way.
 * Further tests look at what stays behind: the screen mode, the caller's date format, the report
 * file and the scratch files of the test folder.
 */
#include "frontend/print_entry.h"

#include "engine/job/job_services.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "frontend/testing/fixture.h"
#include "runtime/dates.h"
#include "runtime/text.h"
#include "runtime/error.h"
#include "runtime/variables.h"

namespace tavro {
namespace {

class EntryTest : public frontend::testing::FrontendTest {
 protected:
  void SetUp() override {
    FrontendTest::SetUp();
    // A STDCHARSET set in the shell that runs the tests would change the tag table and CSTDCHAR,
    // so every test starts without it.
    unsetenv("STDCHARSET");
    frontend::EntryServices& s = services;
    // Joins the arguments with "|" so that one string comparison covers them. Options that arrive
    // as an array are noted as "list", and omitted copies as "NIL".
    s.print = [this](const Value& f, const Value& o, const Value& m, const Value& p, const Value& opt,
                     const Value& copies, const engine::TagTable& tags, const engine::JobServices&) {
      tagActions = tags.row(2).windowsAction;
      calls.push_back("print " + f.asText() + "|" + o.asText() + "|" + text::numberText(m.asNumber()) + "|" +
                      p.asText() + "|" + (opt.isArray() ? "list" : opt.asText()) + "|" +
                      (copies.isNil() ? "NIL" : text::numberText(copies.asNumber())));
      seen();
      return printEnd;
    };
    s.view = [this](const Value& f, const Value& o, const Value& request, const frontend::EntryServices&,
                    const engine::TagTable& tags) {
      tagActions = tags.row(2).windowsAction;
      calls.push_back("view " + f.asText() + "|" + o.asText() + "|" + std::to_string(request.asArray()->size()));
      seen();
      return viewConsumes;
    };
    // Ends the program as the header demands of a spooler; run() then reports code 0. The help
    // recorder below simply returns, so there the exit code 0 comes from the entry itself.
    s.spooler = [this](const frontend::EntryCall& call, const frontend::EntryServices&) {
      calls.push_back("spooler " + call.file + (call.noConfirm ? " /S" : ""));
      endProgram(0);
    };
    s.help = [this](const std::vector<std::string>& lines) { calls.push_back("help " + std::to_string(lines.size())); };
  }
  void TearDown() override {
    unsetenv("STDCHARSET");
    FrontendTest::TearDown();
  }
  // What the called routine sees of the entry's variables.
  void seen() {
    // Must run inside a called routine: by the time the entry has returned, the date format is the
    // caller's again. A variable that is not visible is noted as "?", a number as its text.
    for (const char* name : {"CVERSAO", "XTEMP", "CSTDCHAR", "NSTDALN"}) {
      std::optional<Value> v = vars::lookup(name);
      variables[name] = v ? (v->isText() ? v->asText() : text::numberText(v->asNumber())) : "?";
    }
    variables["LSOMBRA"] = vars::lookup("LSOMBRA")->asBool() ? "T" : "F";
    variables["AESTILO"] = std::to_string(vars::lookup("AESTILO")->asArray()->size());
    variables["date"] = dates::format();
  }
  // The entry's code when it ended the program, -1 when it returned.
  int run(const std::vector<Value>& params) {
    // Ending the program arrives here as a ProgramExit, which lets a test go on after the help or
    // the spooler. No expected exit code is negative, so -1 can stand for a plain return.
    try {
      TAVRO(params, services);
    } catch (const ProgramExit& e) {
      return e.code;
    }
    return -1;
  }

  std::vector<std::string> calls;
  std::map<std::string, std::string> variables;
  engine::PrintEnd printEnd = engine::PrintEnd::Printed;
  bool viewConsumes = true;
  std::string tagActions;  // row 2's Windows action of the table the print or viewer got
  frontend::EntryServices services;
};

// The cases show how the first word decides. "REPORT" has no extension and goes to the spooler
// with the mask *.TXT, as does "@lista", while "@lista.scr" is passed on as a script. A .ttm name
// is one report: with /p or a longer form of it the print runs, otherwise the viewer. An omitted
// pitch becomes /10CPI, the text "3" becomes the number 3, and "{,.T.}" arrives as an array.
TEST_F(EntryTest, EachCallTakesOneRoad) {
  const Value nil;
  struct Case {
    std::vector<Value> params;
    int code;
    const char* call;
  } cases[] = {
      {{}, 0, "spooler *.TXT"},
      {{"REPORT"}, 0, "spooler *.TXT"},
      {{"/S"}, 0, "spooler *.TXT /S"},
      {{"*.txt", "/p", "1", "/10cpi", "/S"}, 0, "spooler *.txt /S"},
      {{"@lista.scr"}, 0, "spooler @lista.scr"},
      {{"@lista"}, 0, "spooler *.TXT"},
      {{"/?ABC", "/p"}, 0, "help 23"},
      {{"REPORT.TTM"}, -1, "view REPORT.TTM||5"},
      {{"rel.ttm", "/V"}, -1, "view rel.ttm|/V|5"},
      {{"rel.ttm", "/p", "0", "/20cpi", nil, nil, "3"}, -1, "print rel.ttm|/p|0|/20cpi||3"},
      {{"rel.ttm", "/P:HP", 0}, -1, "print rel.ttm|/P:HP|4|/10CPI||NIL"},
      {{"rel.ttm", "/print", "2", nil, "{,.T.}"}, -1, "print rel.ttm|/print|2|/10CPI|list|NIL"},
  };
  for (const Case& c : cases) {
    calls.clear();
    EXPECT_EQ(run(c.params), c.code) << c.call;
    // Compares the whole list, so a second routine called after the right one fails the case too.
    EXPECT_EQ(calls, std::vector<std::string>{c.call});
  }
}

TEST_F(EntryTest, TheCalledRoutinesSeeTheEntrysValues) {
  dates::setFormat("mm/dd/yyyy");
  // The frame stands for a calling routine that owns a private XTEMP. The entry assigns to that
  // visible variable, which is why it is empty afterwards.
  RoutineFrame caller("RELATORIO");
  vars::declarePrivate("XTEMP", Value("TEMP\\"));
  setenv("STDCHARSET", "0", 1);
  run({"rel.ttm"});
  EXPECT_EQ(variables, (std::map<std::string, std::string>{{"CVERSAO", "5.04 XL"}, {"XTEMP", ""}, {"CSTDCHAR", "0"},
                                                           {"NSTDALN", "0"}, {"LSOMBRA", "T"}, {"AESTILO", "101"},
                                                           {"date", "dd/mm/yyyy"}}));
  EXPECT_EQ(vars::lookup("XTEMP")->asText(), "");  // the caller's own variable changed
  EXPECT_EQ(dates::format(), "mm/dd/yyyy");       // restored on return
  EXPECT_TRUE(vars::exists("CSTDCHAR"));          // program-wide

  // An empty or blank STDCHARSET counts as none and gives 255. The two-digit year set here also
  // stays two digits in the entry's day-first format.
  for (const char* blank : {"", "  "}) {
    setenv("STDCHARSET", blank, 1);
    dates::setFormat("mm/dd/yy");
    run({"rel.ttm"});
    EXPECT_EQ(variables["CSTDCHAR"], "255");
    EXPECT_EQ(variables["date"], "dd/mm/yy");
  }
}

// The print and the viewer get the table the entry built for CSTDCHAR, the one the tag
// actions see in AESTILO.
TEST_F(EntryTest, ThePrintAndTheViewerGetTheEntrysTagTable) {
  setenv("STDCHARSET", "0", 1);
  const std::string own = engine::TagTable::build("0").row(2).windowsAction;
  // If both character sets gave the same action in row 2, the comparison below could not tell the
  // entry's table from the default one.
  ASSERT_NE(own, engine::TagTable::build("255").row(2).windowsAction);
  for (const std::vector<Value>& params : {std::vector<Value>{"rel.ttm", "/p"}, std::vector<Value>{"rel.ttm"}}) {
    // Cleared so that a routine that was not called cannot pass with the action left by the pass
    // before.
    tagActions.clear();
    run(params);
    EXPECT_EQ(tagActions, own) << params.size();
  }
}

// Four year digits are recognised in capitals and at the front: "YYYY.MM.DD" becomes "dd/mm/yyyy"
// during the call. Afterwards the caller's format is back exactly, letter case included.
TEST_F(EntryTest, DateFormatKeepsFourDigitYearsInAnyLetterCase) {
  struct Case {
    const char* before;
    const char* during;
  } cases[] = {{"YYYY.MM.DD", "dd/mm/yyyy"}, {"DD/MM/YY", "dd/mm/yy"}};
  for (const Case& c : cases) {
    dates::setFormat(c.before);
    run({"rel.ttm"});
    EXPECT_EQ(variables["date"], c.during) << c.before;
    EXPECT_EQ(dates::format(), c.before);
  }
}

// Rows decide whether the mode changes: "30" alone gives 30 by 80, but 132 columns without rows,
// or rows of zero, leave the 40 by 100 set before the call. The spooler road ends at 25 by 80 even
// when 43 and 132 are given.
TEST_F(EntryTest, ScreenModeFromTheParameters) {
  const Value nil;
  struct Case {
    std::vector<Value> params;
    int rows, cols;
  } cases[] = {
      {{"r.ttm", nil, nil, nil, nil, nil, nil, nil, 43, 132}, 43, 132},
      {{"r.ttm", nil, nil, nil, nil, nil, nil, nil, "30"}, 30, 80},
      {{"r.ttm", nil, nil, nil, nil, nil, nil, nil, nil, 132}, 40, 100},
      {{"r.ttm", nil, nil, nil, nil, nil, nil, nil, "0", "-5"}, 40, 100},
      {{"*.txt", nil, nil, nil, nil, nil, nil, nil, 43, 132}, 25, 80},
      {{}, 25, 80},
  };
  for (const Case& c : cases) {
    con().setMode(40, 100);
    run(c.params);
    EXPECT_EQ(con().screen().rows(), c.rows);
    EXPECT_EQ(con().screen().cols(), c.cols);
  }
}

// A cancelled print still deletes the report; an unreadable or failed one keeps it. In the viewer
// the returned flag decides. A read-only report stays even after a good print.
TEST_F(EntryTest, TheReportGoesUnlessItCouldNotBeReadOrPrinted) {
  using engine::PrintEnd;
  struct Case {
    const char* output;
    PrintEnd print;
    bool viewConsumes;
    bool readOnly;
    bool kept;
  } cases[] = {
      {"/p", PrintEnd::Printed, true, false, false},
      {"/p", PrintEnd::Cancelled, true, false, false},
      {"/p", PrintEnd::Unreadable, true, false, true},
      {"/p", PrintEnd::Failed, true, false, true},
      {"/v", PrintEnd::Printed, true, false, false},
      {"/v", PrintEnd::Printed, false, false, true},
      {"/p", PrintEnd::Printed, true, true, true},
  };
  for (const Case& c : cases) {
    write("rel.ttm", "x\r\n");
    chmod("rel.ttm", c.readOnly ? 0444 : 0644);
    printEnd = c.print;
    viewConsumes = c.viewConsumes;
    run({"rel.ttm", c.output});
    EXPECT_EQ(std::filesystem::exists("rel.ttm"), c.kept) << c.output << " " << static_cast<int>(c.print);
    std::filesystem::remove("rel.ttm");
  }
}

TEST_F(EntryTest, AChoiceCancelledByTheEndOfInputKeepsTheReport) {
  // The fake chooser waits for an answer: a scripted Esc is the user's, an exhausted
  // script is nobody's.
  std::vector<std::string> shown;
  services.job.message = [&](const std::vector<std::string>& lines) { shown = lines; };
  services.print = [](const Value&, const Value&, const Value&, const Value&, const Value&, const Value&,
                      const engine::TagTable&, const engine::JobServices&) {
    // Both passes return Cancelled, so the entry can tell them apart only by whether the console
    // ran out of input. When it did, the report stays and the user gets a message.
    console::current().inkey(0);
    return engine::PrintEnd::Cancelled;
  };
  for (bool userAnswered : {true, false}) {
    write("rel.ttm", "x\r\n");
    shown.clear();
    if (userAnswered) term->pushKey(27);
    run({"rel.ttm", "/p"});
    EXPECT_EQ(std::filesystem::exists("rel.ttm"), !userAnswered);
    EXPECT_EQ(shown.empty(), userAnswered);
    std::filesystem::remove("rel.ttm");
  }
}

TEST_F(EntryTest, CleanUpTakesOnlyFreeScratchFiles) {
  for (const char* name : {"TEMP12.DBF", "TEMP1.CDX", "TELA9.DBF", "tela9.dbf", "TEMPLATE.DBF", "TEMP.DBF",
                           "TELA1.CDX", "TELA12.DBF.bak", "TELA5.DBF", "TELA7.DBF", "notes.txt"})
    write(name, "");
  chmod("TELA5.DBF", 0444);
  // The lock has to belong to another live process, and the child leaves the descriptor open
  // because closing it would release the lock.
  fs::testing::ChildHolder holder([] {
    int fd = ::open("TELA7.DBF", O_RDONLY);
    return fd >= 0 && ::flock(fd, LOCK_EX) == 0;
  });
  ASSERT_TRUE(holder.held());
  run({"rel.ttm"});
  // TEMPLATE.DBF and TEMP.DBF stay because no digits follow the prefix, and TELA1.CDX because .CDX
  // counts only with TEMP. TELA5.DBF is read-only and TELA7.DBF is held.
  EXPECT_EQ(listing(), "TELA1.CDX\nTELA12.DBF.bak\nTELA5.DBF\nTELA7.DBF\nTEMP.DBF\nTEMPLATE.DBF\nnotes.txt\n");
}

// A killed job's line files are this program's own leftovers; the report being printed
// is never one, whatever its name.
TEST_F(EntryTest, CleanUpTakesKilledJobsLineFilesButNeverTheReport) {
  // The digits are counted after "COL1" or "COLS": COL11234.TTM has the four digits 1234 and goes,
  // COL112345.TTM has five and stays, and COL1.TTM has none and stays. COL13.TTM fits the pattern
  // but is the report.
  for (const char* name : {"COL11234.TTM", "COLS7.TTM", "cols99.ttm", "COL112345.TTM", "COL1.TTM", "COLSX.TTM",
                           "COL12.TXT", "COL13.TTM", "COL14.TTM"})
    write(name, "");
  fs::testing::ChildHolder holder([] {
    int fd = ::open("COL14.TTM", O_RDONLY);
    return fd >= 0 && ::flock(fd, LOCK_EX) == 0;
  });
  ASSERT_TRUE(holder.held());
  write("COL13.TTM", "um relat\xA2rio\r\n");
  viewConsumes = false;  // the report stays, so the listing shows it was never cleaned up
  run({"COL13.TTM"});
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_EQ(listing(), "COL1.TTM\nCOL112345.TTM\nCOL12.TXT\nCOL13.TTM\nCOL14.TTM\nCOLSX.TTM\n");
}

TEST_F(EntryTest, HelpGoesToTheConsoleByDefault) {
  services.help = frontend::libraryEntryServices().help;
  // With the cursor at the top left, the 23 help lines land on rows 1 to 23, so the first and last
  // can be checked by row.
  con().setCursor(0, 0);
  EXPECT_EQ(run({"/?"}), 0);
  EXPECT_EQ(rowText(1, 0, 46), "TAVRO v5.04 XL - Sistema de Impressao Tavrense.");
  EXPECT_EQ(rowText(23, 0, 16), "         TAVRO /S");
  EXPECT_TRUE(calls.empty());
}

// Options text may hold only literal values. A function call in it ends the program with code 1
// before the print is reached, and is not evaluated.
TEST_F(EntryTest, OptionsThatAreNoLiteralEndTheProgram) {
  EXPECT_EQ(run({"rel.ttm", "/p", "1", "/10CPI", "{SHELL('x')}"}), 1);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace tavro
