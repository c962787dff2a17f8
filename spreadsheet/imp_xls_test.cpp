/*
 * Runs IMP_XLS and ACTIVEPRN with fake services on small reports written into a test folder. The
 * ImpXls fixture wires the services to its own members, so a test can see what was printed,
 * previewed or shown as a message, and can swap a service before the run. Workbooks are read back
 * from disk and compared cell by cell, and the folder listing shows which files survived. The line
 * wrapping and the workbook path are also checked directly, without a report run.
 */
#include "spreadsheet/imp_xls.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "console/keys.h"
#include "frontend/testing/fixture.h"
#include "platform/automation/testing/workbook_inspect.h"
#include "platform/fs/files.h"
#include "runtime/error.h"
#include "runtime/testing/fixture.h"
#include "runtime/variables.h"
#include "spreadsheet/testing/excel_fakes.h"

namespace tavro::spreadsheet {
namespace {

using namespace testing;

// The cell commands and tags of a report, one line per concern, and the configuration
// line the report output dialog appends.
const char* const kReport =
    "[FONT:VERDANA]\r\n"
    "[LINHAS:3][PAG][BORDAS:A3C]\r\n"
    "[CEL(1,1):TEXTO:T\xA1tulo][CEL(1,1):TAM:12][CEL(1,1):NEGRITO][CEL(1,1):FONT:TIMES NEW ROMAN]\r\n"
    "[TCOL(1):16,57][TCOL(2,3):18,29]\r\n"
    "[CEL(3,1):TEXTO:FABRICANTE][CEL(3,1):AH:C][CEL(3,1):COR:BRANCO][CEL(3,1):INTERIOR:AZUL ESCURO]\r\n"
    "[CEL(4,1):NUMERO:12.5][CEL(4,2):FORMULA:SUM(A4:A4)][CEL(4,3):AV:T][CEL(4,4):RETORNO][CEL(4,4):TEXTO:x]\r\n"
    "[MESCLA(A6:C6)][CEL(6,1):TEXTO:merged]\r\n"
    "[CEL(5,1):ITALIC][CEL(5,1):TEXTO:i][CEL(5,2):TACHADO][CEL(5,3):SUBLINHADO]\r\n"
    "TAVRO.CFG[PAISAGEM][17CPI][1,2,3,4MARGEM][2TINTA][A3][2COPIAS]";

// The services hold functions that refer back to this object, so they read its members at the
// moment of the call: a printer added or a list cleared in the middle of a test is seen by the
// next run.
class ImpXls : public frontend::testing::FrontendTest {
 protected:
  void SetUp() override {
    FrontendTest::SetUp();
    dialogs = frontend::consoleDialogs();
    XlsServices& s = services;
    s.startApplication = [this](const printing::DocumentWritten&) {
      app = Value(createExcelApplication(fakes.services()));
      return app;
    };
    s.message = [this](const std::string& text) { messages.push_back(text); };
    s.printers = [this]() -> printing::Printers& { return *fakes.printers; };
    s.dialogs = [this]() -> frontend::ChooserDialogs& { return *dialogs; };
    vars::assign("LSOMBRA", Value(true));
  }
  // Drops the outcome; tests that care about it call IMP_XLS themselves. The mode and the copies
  // arguments are filled in just to complete the call, as IMP_XLS does not use them.
  void run(const std::string& report, const std::string& outputSwitch, const std::string& pitch = "/10CPI") {
    IMP_XLS(Value(report), Value(outputSwitch), Value(4), Value(pitch), Value(std::string()), Value(), services);
  }
  // Nothing but these names stays in the folder.
  void onlyLeft(const std::string& names) { EXPECT_EQ(listing(), names); }

  XlsServices services;
  std::unique_ptr<frontend::ChooserDialogs> dialogs;
  Fakes fakes;
  Value app;
  std::vector<std::string> messages;
};

TEST_F(ImpXls, KeptWorkbookReadsBackWithEverySetting) {
  struct Show : ErrorPresenter {
    // No error box is expected here, so one that does appear becomes a test failure with its own
    // text, and the first button is answered to let the run go on.
    int choose(const std::vector<std::string>& lines, const std::vector<std::string>&) override {
      for (auto& l : lines) ADD_FAILURE() << l;
      return 1;
    }
  } presenter;
  setErrorPresenter(&presenter);
  write("rel.txl", kReport);
  // The small letter shows that the switch is compared without regard to case, and the keep mode
  // leaves the workbook for reading back.
  run("rel.txl", "/a");
  onlyLeft("rel.XLS\nrel.txl\n");
  EXPECT_EQ(vars::read("NOMEXXX").asText(), fs::currentFolder() + "/rel.XLS");
  // Starts at a value that is not success, so the check below passes only if readBack really
  // reported 0.
  int status = -1;
  auto book = automation::inspect::readBack("rel.XLS", &status);
  ASSERT_EQ(status, 0);
  // The last report line supplies the page values: "[1,2,3,4MARGEM]" gives top, bottom, left and
  // right in that order, and its 17CPI replaces the "/10CPI" that run passes. A1 differs because
  // its own tags set the font and the size 12.
  const std::pair<const char*, const char*> expected[] = {
      {"A1.value", "T\xC3\xADtulo"}, {"A1.font", "TIMES NEW ROMAN/12"}, {"A1.b", "1"},
      {"A3.font", "VERDANA/17"},  // the pitch of the configuration line is the sheet's size
      {"A3.color", "FFFFFF"}, {"A3.fill", "000080"}, {"A3.h", "center"},
      {"A3.border.left", "thin"}, {"C3.border.bottom", "thin"}, {"B3.border.top", "thin"},
      {"A4.value", "12.5"}, {"A4.type", "n"}, {"A4.format", "#,##0.00"},
      {"B4.value", "=SUM(A4:A4)"}, {"B4.type", "f"}, {"C4.v", "top"}, {"D4.wrap", "1"}, {"D4.value", "x"},
      {"A5.i", "1"}, {"B5.strike", "1"}, {"C5.u", "single"}, {"merge", "A6:C6"},
      {"width.A", "16.7109"}, {"width.B", "18.7109"}, {"width.C", "18.7109"},
      {"orientation", "landscape"}, {"paper", "8"}, {"draft", "True"},
      {"margin.top", "1"}, {"margin.bottom", "2"}, {"margin.left", "3"}, {"margin.right", "4"},
      {"margin.header", "0"}, {"margin.footer", "0"},
      {"header.right", " P\xC3\xA1g.:&P/&N"}, {"titles", "$1:$3"},
  };
  for (const auto& [key, value] : expected) EXPECT_EQ(book[key], value) << key;
  EXPECT_EQ(book.count("A2.value"), 0u);  // the configuration line is no row of tags
}

TEST_F(ImpXls, WithoutAConfigurationLineThePageTakesItsDefaults) {
  write("rel.txl", "[CEL(1,1):TEXTO:a]\r\n");
  // Landscape has to come from the options here, as the report has no configuration line. The
  // pitch "/0CPI" falls back to size 10.
  IMP_XLS(Value("rel.txl"), Value("/A"), Value(), Value("/0CPI"), Value("SP2 PAISAGEM"), Value(5), services);
  auto book = automation::inspect::readBack("rel.XLS");
  const std::pair<const char*, const char*> expected[] = {
      {"orientation", "landscape"}, {"paper", "9"}, {"draft", "True"},  {"margin.top", "0"},
      {"margin.left", "0"},         {"A1.font", "Arial/10"}, {"A1.value", "a"}};
  for (const auto& [key, value] : expected) EXPECT_EQ(book[key], value) << key;
}

TEST_F(ImpXls, OutputSwitchChoosesTheMode) {
  // The defaults describe a delivered report with an empty folder, so only the rows that keep
  // files spell out the outcome and the listing.
  const struct {
    const char* outputSwitch;
    std::size_t printed;
    std::size_t previewed;
    const char* printer;
    XlsOutcome outcome = XlsOutcome::Delivered;
    const char* left = "";  // report, workbook and scratch table gone
  } cases[] = {
      {"/p", 1, 0, "capture"},         // the current printer: the default one
      {"/P:LPT", 1, 0, "lpt"},         // a named one, letter case ignored, with its port
      {"/P:nenhuma", 1, 0, "capture"}, // 18 refused tries: the current printer stays
      {"", 0, 1, ""},
      {"NIL", 0, 1, ""},
      {"/V", 0, 1, ""},  // as the syntax help says
      // A switch that chooses nothing keeps both files and says so.
      {"/P ", 0, 0, "", XlsOutcome::NoOutput, "rel.XLS\nrel.txl\n"},
      {"/X", 0, 0, "", XlsOutcome::NoOutput, "rel.XLS\nrel.txl\n"},
  };
  // The fakes and messages are cleared at the start of each round and leftover files removed at
  // its end; otherwise the counts and the listing would carry over from the row before.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.outputSwitch);
    fakes.sent.clear();
    fakes.previewed.clear();
    messages.clear();
    // The copies come from this configuration line, which is why each print job must show 3.
    write("rel.txl", "[CEL(1,1):TEXTO:a]\r\nTAVRO.CFG[3COPIAS]");
    EXPECT_EQ(IMP_XLS(Value("rel.txl"), Value(c.outputSwitch), Value(4), Value("/10CPI"), Value(std::string()), Value(),
                      services),
              c.outcome);
    // Stops the test on a wrong count, because the first job is read just below.
    ASSERT_EQ(fakes.sent.size(), c.printed);
    EXPECT_EQ(fakes.previewed.size(), c.previewed);
    if (c.printed) {
      EXPECT_EQ(fakes.sent[0].printer, c.printer);
      EXPECT_EQ(fakes.sent[0].job.copies, 3);
    }
    EXPECT_EQ(messages.size(), c.outcome == XlsOutcome::NoOutput ? 1u : 0u);
    onlyLeft(c.left);
    (void)fs::remove("rel.XLS");
    (void)fs::remove("rel.txl");
  }
}

TEST_F(ImpXls, AFailedPrintKeepsReportAndWorkbook) {
  // Makes the print itself fail. By then the workbook has been saved, so both files must be found
  // afterwards.
  fakes.converter->failure = "LibreOffice n\xC6o encontrado";
  write("rel.txl", "[CEL(1,1):TEXTO:a]\r\n");
  EXPECT_THROW(run("rel.txl", "/P"), ProgramExit);  // Quit is the only answer
  onlyLeft("rel.XLS\nrel.txl\n");
}

TEST_F(ImpXls, ARefusedTagEndsTheRunWithNothingDeleted) {
  // Row 0 is refused while the tags are being read, which is before the save, so no workbook is
  // left behind either.
  write("rel.txl", "[CEL(0,1):TEXTO:a]\r\n");
  EXPECT_THROW(run("rel.txl", "/P"), ProgramExit);
  onlyLeft("rel.txl\n");
}

TEST_F(ImpXls, NoApplicationMeansAMessageAndTheReportStays) {
  // Replaces the fixture's service for this test; the text of the error is what must appear
  // between the brackets of the message.
  services.startApplication = [](const printing::DocumentWritten&) -> Value { throw RuntimeError("EXCEL", 4, "CO_E_CLASSSTRING"); };
  write("rel.txl", "[CEL(1,1):TEXTO:a]\r\n");
  EXPECT_EQ(IMP_XLS(Value("rel.txl"), Value("/P"), {}, {}, {}, {}, services), XlsOutcome::NotStarted);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "ERRO! Excel n\xC6o dispon\xA1vel. [CO_E_CLASSSTRING]");
  onlyLeft("rel.txl\n");
}

TEST_F(ImpXls, AnUnreadableReportGivesAnEmptyWorkbookAndStays) {
  struct Default : ErrorPresenter {
    // Finds the Default button by its label and answers with its number, counted from 1. Without
    // such a button it answers the first one.
    int choose(const std::vector<std::string>&, const std::vector<std::string>& buttons) override {
      for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i] == "Default") return static_cast<int>(i) + 1;
      return 1;
    }
  } presenter;
  setErrorPresenter(&presenter);
  // A folder with a report's name exists but is no file, so the load raises the open error.
  std::filesystem::create_directory("dir.txl");
  run("dir.txl", "/P");
  // The empty workbook is still printed and then deleted. The report stays because it was never
  // read, even though the output was delivered.
  EXPECT_EQ(fakes.sent.size(), 1u);
  onlyLeft("dir.txl\n");
}

TEST_F(ImpXls, LongLinesAndLoneLineEndsAreLoadedWrapped) {
  // A tag past column 254 is found once the line is wrapped at its last blank.
  write("rel.txl", std::string(250, 'x') + " [CEL(1,1):TEXTO:a]\r\n");
  // Kept with "/A", since the workbook has to be there to be read back.
  run("rel.txl", "/A");
  EXPECT_EQ(automation::inspect::readBack("rel.XLS")["A1.value"], "a");
  // A lone CR stays inside its line, so the tag it splits still reads as one.
  write("rel.txl", "[CEL(2,1):TEXTO:b\r]\r\n");
  run("rel.txl", "/A");
  const std::string value = automation::inspect::readBack("rel.XLS")["A2.value"];
  // Closed after the CR, no blanks; the CR kept as a control, in the file's escape.
  EXPECT_EQ(value, "b_x000D_");
}

TEST_F(ImpXls, AFailedTableWriteIsShownAndTheReportStays) {
  // The wrapped reload of the line table outgrows a file size limit set just above
  // what the first load writes: the second record's write fails with EFBIG.
  const rlim_t headerAndOneRecord = 32 + 2 * 32 + 1 + (1 + 254 + 250) + 1;  // the end mark
  for (const char* answer : {"Retry", "Default"}) {
    SCOPED_TRACE(answer);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // The limit is lifted when the box shows; a second box ends the input.
    tavro::testing::OneAnswerPresenter presenter(answer, [&] { setrlimit(RLIMIT_FSIZE, &saved); });
    setErrorPresenter(&presenter);
    write("rel.txl", std::string(250, 'x') + " [CEL(1,1):TEXTO:a]\r\n");
    // The signal for passing the file size limit ends a process by default. Ignored, it lets the
    // write fail with an error the program can show.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered; the hard one stays, so the process may raise it again
    // without special rights.
    small.rlim_cur = headerAndOneRecord;
    setrlimit(RLIMIT_FSIZE, &small);
    run("rel.txl", "/A");
    // Lifted here as well, in case no box came up, so that reading back and the next round run
    // without the limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldSignal);
    // One box and no more: once the limit is lifted, neither answer may lead to a second error.
    ASSERT_EQ(presenter.shown.size(), 1u);
    ASSERT_EQ(presenter.shown[0].size(), 2u);
    EXPECT_TRUE(presenter.shown[0][0].starts_with("Error DBFNTX/1011  Erro de grava\x87\xC6o")) << presenter.shown[0][0];
    // 27 is the number of EFBIG, the error of the write that went past the limit.
    EXPECT_EQ(presenter.shown[0][1], "(DOS Error 27)");
    // Retry writes the record again, so the tag it holds reaches the sheet.
    EXPECT_EQ(automation::inspect::readBack("rel.XLS")["A1.value"], answer == std::string("Retry") ? "a" : "");
    onlyLeft("rel.XLS\nrel.txl\n");
  }
}

TEST(WrappedLines, OnlyCrLfEndsALine) {
  // The end-of-file mark after the last CR LF adds no line, while an empty line in the middle
  // counts. A tab at the start gives four blanks, but after "x" in column 5 it gives three, up to
  // column 8.
  const struct {
    std::string report;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"a\r\nb\r\n\x1A", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\rb\nc", {"a\rb\nc"}},
      {"\tx\ty", {"    x   y"}},
      {std::string(300, 'y'), {std::string(254, 'y'), std::string(46, 'y')}},
      {std::string(200, 'a') + " " + std::string(100, 'b'), {std::string(200, 'a') + " ", std::string(100, 'b')}},
  };
  for (const auto& c : cases) EXPECT_EQ(wrappedLines(c.report), c.lines) << c.report.substr(0, 20);
}

TEST(WorkbookPath, TheFileNameAloneLosesItsExtension) {
  // Relative names are completed with the current folder, so the expected paths are built from it;
  // absolute names must come back in their own folder.
  const std::string here = fs::currentFolder();
  const struct {
    const char* report;
    std::string workbook;
  } cases[] = {
      {"TEL1234.TXL", here + "/TEL1234.XLS"},
      {"rel.tar.txt", here + "/rel.XLS"},
      {"rel", here + "/rel.XLS"},
      {"/tmp/v1.2/rel", "/tmp/v1.2/rel.XLS"},
      {"/tmp/v1.2/rel.txt", "/tmp/v1.2/rel.XLS"},
      {"/tmp/r.XLS", "/tmp/r.XLS"},
  };
  for (const auto& c : cases) EXPECT_EQ(workbookPath(c.report), c.workbook) << c.report;
}

TEST_F(ImpXls, AFolderPartWithBackslashesIsKept) {
  std::filesystem::create_directory("TEMP");
  // The backslash comes back as a slash, and the folder part is placed under the current folder.
  EXPECT_EQ(workbookPath("TEMP\\TEL1234.TXL"), fs::currentFolder() + "/TEMP/TEL1234.XLS");
}

// Adds nothing to ImpXls; it groups the printer tests under a name of their own.
class ActivePrinter : public ImpXls {};

TEST_F(ActivePrinter, FindsANameOrLetsTheUserChoose) {
  // These two go to the end of the list, after "capture" and "lpt", and the key presses below
  // count on that order: one Down reaches "lpt", three reach "outra".
  fakes.printers->list.push_back({"PDF", "FILE:"});
  fakes.printers->list.push_back({"outra", "LPT2:"});
  // Makes both kinds of answer comparable as text: an array becomes "name|port", and "-1" stays as
  // it is.
  auto pair = [](const Value& v) {
    if (!v.isArray()) return v.asText();
    return v.asArray()->at(0).asText() + "|" + v.asArray()->at(1).asText();
  };
  // The name comes back with the letters it was asked with, while the port is found without regard
  // to case. An unknown name in the next line gets the fallback port LPT1.
  EXPECT_EQ(pair(ACTIVEPRN(Value("CAPTURE"), services)), "CAPTURE|ipp://localhost/printers/capture");
  EXPECT_EQ(pair(ACTIVEPRN(Value("nenhuma"), services)), "nenhuma|LPT1");
  const std::string before = con().save();
  term->pushKeys({key::Down, key::Enter});
  EXPECT_EQ(pair(ACTIVEPRN(Value(), services)), "lpt|LPT1:");
  EXPECT_EQ(con().save(), before);  // the screen is given back
  // Esc asks whether to abort: "NAO" shows the list again, "SIM" gives up.
  term->pushKeys({key::Esc, 'N', key::Down, key::Down, key::Down, key::Enter});
  EXPECT_EQ(pair(ACTIVEPRN(Value(), services)), "outra|LPT2:");
  term->pushKeys({key::Esc, 'S'});
  EXPECT_EQ(pair(ACTIVEPRN(Value(), services)), "-1");
  // Giving up in the list shows no message; an empty printer list, tested next, does.
  EXPECT_TRUE(messages.empty());
  fakes.printers->list.clear();
  EXPECT_EQ(pair(ACTIVEPRN(Value("capture"), services)), "-1");
  // Exactly one message, shown although a printer name was given: with no printers the name is not
  // even looked at.
  EXPECT_EQ(messages, std::vector<std::string>{"Nenhuma impressora instalada - Nao pode continuar"});
}

TEST_F(ActivePrinter, NoPrinterMeansNothingPrinted) {
  fakes.printers->list.clear();
  write("rel.txl", "[CEL(1,1):TEXTO:a]\r\n");
  // No printer gives "-1", so the application is closed without a print. The run still counts as
  // delivered, and both the report and the workbook are deleted.
  run("rel.txl", "/P:");
  EXPECT_TRUE(fakes.sent.empty());
  EXPECT_EQ(messages.size(), 1u);
  onlyLeft("");
}

}  // namespace
}  // namespace tavro::spreadsheet
