/*
 * Runs whole prints through IMP_TXT in a temporary folder and looks at what reached a recording
 * surface, what was said and which files remain. The fixture replaces the printer choice with a
 * fixed answer, so a test steers a print by its report bytes, by that answer and by injected
 * faults. Nearly every failure test ends by listing the folder, because scratch files and the line
 * table must go however the print ends. Tests with several cases call SetUp and TearDown around
 * each one to start from a fresh job.
 */
#include "engine/job/imp_txt.h"

#include <gmock/gmock.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/job/testing/job_fixture.h"
#include "platform/fs/file.h"
#include "platform/fs/testing/fixture.h"
#include "platform/fs/testing/read_fault.h"
#include "runtime/end_signals.h"
#include "runtime/routines.h"
#include "runtime/tables.h"
#include "runtime/testing/fixture.h"
#include "runtime/variables.h"

namespace tavro::engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class ImpTxtTest : public testing::JobTest {
 protected:
  void SetUp() override {
    JobTest::SetUp();
    // Reads chosen at the time of the print, so a test may change it after SetUp. The recorded
    // switches also show whether a print got as far as asking for a printer.
    job.selectDevice = [this](const JobServices&, const std::string& outputSwitch, const Value&) {
      switches.push_back(outputSwitch);
      return chosen;
    };
  }

  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }
  // Lists what the folder holds now; scratch files use the same folder unless XTEMP says
  // otherwise, so leftovers show up here.
  std::vector<std::string> folderFiles() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder.path())) names.push_back(e.path().filename());
    return names;
  }
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (const auto& m : recorder->texts()) out.push_back(m.text);
    return out;
  }

  fs::testing::TempFolder folder;
  std::string chosen = "PDF";
  std::vector<std::string> switches;
};

// "Nome do cliente" fills columns 0 to 14; the CR and 15 spaces then bring the X to column 15, so
// both passes must merge them into one text of 16 characters. At a width of 50 that spans 800
// units. The last line has no line end, which is what lets it be read as configuration.
TEST_F(ImpTxtTest, PrintsAReportAndLeavesOnlyTheReport) {
  // Positioned writes: a bare CR back to column 15, a new page, the configuration line.
  write("REL.TTM",
        "[B]Nome do cliente\r" + std::string(15, ' ') + "X\r\n" "segunda\x0C\r\r\n" "terceira\r\n"
        "TAVRO.CFG[PAISAGEM][12CPI][1,0,0,0MARGEM][2TINTA][A4][2COPIAS]");
  // Something on the screen and a noted work area, so the comparison at the end proves that the
  // print put both back.
  console::current().draw(0, 0, "before");
  const std::string screen = console::current().save();
  const int area = workAreas().current();

  EXPECT_EQ(IMP_TXT(Value("REL.TTM"), Value("/P:PDF"), Value(4), Value("/10CPI")), PrintEnd::Printed);

  EXPECT_THAT(switches, ElementsAre("/P:PDF"));
  EXPECT_THAT(texts(), ElementsAre("Nome do clienteX", "segunda", "terceira"));
  auto marks = recorder->texts();
  EXPECT_EQ(marks[0].weight, 800);
  EXPECT_EQ(marks[0].charWidth, 50);
  EXPECT_EQ(marks[0].x2 - marks[0].x, 16 * 50) << "the X prints at column 15";
  EXPECT_EQ(marks[2].page, 2);
  EXPECT_EQ(marks[2].y, 300) << "the CR after the form feed takes row NCAB + 1 of page 2";
  EXPECT_TRUE(recorder->marks.front().format.landscape);
  EXPECT_EQ(recorder->job.copies, 2);
  EXPECT_EQ(recorder->job.quality, -2);
  EXPECT_EQ(recorder->title, "REL.TTM");
  EXPECT_THAT(folderFiles(), ElementsAre("REL.TTM"));
  EXPECT_EQ(console::current().save(), screen);
  EXPECT_EQ(workAreas().current(), area);
  EXPECT_EQ(workAreas().areaOf("TXT"), 0);
}

// Two decisions are independent: whether the last line is read as configuration, and whether its
// record is dropped from the table. Without the marker "[PAISAGEM]" still turns the page but stays
// a record, while a terminated marker line is dropped without being read.
TEST_F(ImpTxtTest, ConfigurationRecordGoesOnlyWithTheMarker) {
  struct Case {
    std::string report;
    std::vector<std::string> printed;
    bool landscape;
  } cases[] = {
      {"a\r\nTAVRO.CFG[PAISAGEM][1COPIAS]", {"a"}, true},
      {"a\r\n[PAISAGEM]", {"a"}, true},  // read, but printed as a line: an unknown bracket
      {"a\r\ntavro.cfg[paisagem]", {"a"}, false},
      {"a\r\nTAVRO.CFG[PAISAGEM]\r\n", {"a"}, false},  // terminated: removed, not read
  };
  for (const auto& c : cases) {
    SetUp();
    write("R.TTM", c.report);
    EXPECT_EQ(IMP_TXT(Value("R.TTM"), Value("/P")), PrintEnd::Printed);
    EXPECT_EQ(texts(), c.printed) << c.report;
    EXPECT_EQ(recorder->marks.front().format.landscape, c.landscape) << c.report;
    TearDown();
  }
}

// Walks one report through a cancelled choice, a surface that cannot be created, a good print and
// a signal. The good print after the failure matters: it could not open its table if the alias TXT
// were still taken.
TEST_F(ImpTxtTest, NothingIsLeftBehindOnAnyPath) {
  write("R.TTM", "linha\r\n");
  chosen = kCancelled;
  EXPECT_EQ(IMP_TXT(Value("R.TTM"), Value("/P")), PrintEnd::Cancelled);
  EXPECT_THAT(folderFiles(), ElementsAre("R.TTM"));
  EXPECT_EQ(recorder, nullptr) << "no job was started";

  chosen = "PDF";
  this->device.available = false;  // the surface cannot be created: the program ends
  EXPECT_THROW(IMP_TXT(Value("R.TTM"), Value("/P")), ProgramExit);
  EXPECT_THAT(folderFiles(), ElementsAre("R.TTM"));
  EXPECT_EQ(workAreas().areaOf("TXT"), 0);

  this->device.available = true;
  EXPECT_EQ(IMP_TXT(Value("R.TTM"), Value("/P")), PrintEnd::Printed) << "the alias is free again";
  EXPECT_THAT(folderFiles(), ElementsAre("R.TTM"));

  // A SIGTERM that comes while the second record prints ends the job at the third.
  write("R.TTM", "a\r\nb[*X]\r\nc\r\n");
  // The function tag runs while record b prints, so the signal is only marked then. The line
  // source's progress call notices it at the next record, before c is drawn, and the program
  // leaves with 128 plus the signal number.
  job.functionTag = [](std::string_view, const JobServices&) { markEndSignal(SIGTERM); };
  try {
    (void)IMP_TXT(Value("R.TTM"), Value("/P"));
    ADD_FAILURE() << "the signal did not end the program";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.code, 128 + SIGTERM);
  }
  // The mark is global; left set, it would end the next print as well.
  markEndSignal(0);
  EXPECT_THAT(texts(), ElementsAre("a", "b"));
  EXPECT_THAT(folderFiles(), ElementsAre("R.TTM"));
  EXPECT_EQ(workAreas().areaOf("TXT"), 0);
}

// A missing name and a folder both fail the file check, which comes before any scratch file is
// made or a printer is asked for. An empty report is no error: it counts as printed, though its
// document is abandoned.
TEST_F(ImpTxtTest, AnUnreadableReportIsToldAndNotPrinted) {
  std::filesystem::create_directory("PASTA");
  for (const char* name : {"FALTA.TTM", "PASTA"}) {
    SetUp();
    EXPECT_EQ(IMP_TXT(Value(name), Value("/P")), PrintEnd::Unreadable) << name;
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_THAT(messages[0], ::testing::HasSubstr(name));
    EXPECT_THAT(switches, IsEmpty()) << "no printer is asked for";
    EXPECT_THAT(folderFiles(), ElementsAre("PASTA"));
    TearDown();
  }
  SetUp();
  // The two UTF-8 bytes C3 B3 must appear in the message as the single code page 850 byte A2.
  EXPECT_EQ(IMP_TXT(Value("relat\xC3\xB3rio.ttm"), Value("/P")), PrintEnd::Unreadable);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_THAT(messages[0], ::testing::HasSubstr("relat\xA2rio.ttm")) << "a UTF-8 name shows its characters";
  TearDown();
  SetUp();
  write("VAZIO.TTM", "");
  EXPECT_EQ(IMP_TXT(Value("VAZIO.TTM"), Value("/P")), PrintEnd::Printed);
  EXPECT_TRUE(recorder->abandoned) << "an empty report prints no page";
}

// A scratch file that cannot be made fails the job before anything is read, and the
// message names the file and the system's reason.
TEST_F(ImpTxtTest, AScratchFileThatCannotBeMadeIsNamedWithTheReason) {
  write("R.TTM", "linha\r\n");
  const struct {
    const char* prefix;
    int error;
  } cases[] = {
      {"FALTA/", ENOENT},  // the scratch folder is missing
      {"R.TTM/", ENOTDIR},  // the scratch folder is a file
  };
  for (const auto& c : cases) {
    SetUp();
    // XTEMP supplies the prefix of the scratch names, so "FALTA/" leads the first file, COL1, into
    // a folder that does not exist.
    vars::assign("XTEMP", Value(c.prefix));
    EXPECT_EQ(IMP_TXT(Value("R.TTM"), Value("/P")), PrintEnd::Failed) << c.prefix;
    ASSERT_EQ(messages.size(), 1u) << c.prefix;
    EXPECT_THAT(messages[0], ::testing::StartsWith("N\xC6o foi poss\xA1vel criar o arquivo tempor\xA0rio "));
    EXPECT_THAT(messages[0], ::testing::ContainsRegex(std::string(c.prefix) + "COL1[0-9]+\\.TTM: "));
    EXPECT_THAT(messages[0], ::testing::EndsWith(std::string(std::strerror(c.error)) + "."));
    EXPECT_THAT(switches, IsEmpty()) << "no printer is asked for";
    EXPECT_THAT(folderFiles(), ElementsAre("R.TTM"));
    TearDown();
  }
}

// A read that fails part-way is no shorter report: nothing is printed, the message
// names the report and the system's reason, and no scratch file stays.
TEST_F(ImpTxtTest, AReadErrorPartWayFailsTheJob) {
  write("R.TTM", "um\r\ndois\r\ntres\r\n" + std::string(200000, 'x') + "\r\nfim\r\n");
  // The first three lines take 16 bytes, so the faults hit the very start, the middle of "tres"
  // and the long run of x. The last one needs a report too large for a small first read.
  for (std::uint64_t after : {0u, 12u, 100000u}) {
    SetUp();
    fs::injectReadFault("R.TTM", after, EIO);
    const PrintEnd outcome = IMP_TXT(Value("R.TTM"), Value("/P"));
    // Cleared before the checks, since an assertion that returns early would otherwise leave the
    // fault active for later tests.
    fs::injectReadFault("", 0, 0);
    EXPECT_EQ(outcome, PrintEnd::Unreadable) << after;
    ASSERT_EQ(messages.size(), 1u) << after;
    EXPECT_THAT(messages[0], ::testing::HasSubstr("R.TTM"));
    EXPECT_THAT(messages[0], ::testing::HasSubstr(std::strerror(EIO)));
    EXPECT_EQ(recorder, nullptr) << "nothing printed";
    EXPECT_THAT(folderFiles(), ElementsAre("R.TTM"));
    TearDown();
  }
}

// A line table record that cannot be read is no blank line of the report: each failed
// read shows its box; Retry prints the line, Default goes on with a blank one.
TEST_F(ImpTxtTest, ALineTableReadErrorIsShownAndRetried) {
  // Offset of the third record in the DBF file: a 32-byte header, two 32-byte field descriptors
  // and one end byte make 97, and two records of 1 + 254 + 250 = 505 bytes bring it to 1107.
  // Loading visits the last and first records when it positions the table, so with four lines the
  // third is left to the print loop.
  const std::uint64_t third = 32 + 2 * 32 + 1 + 2 * (1 + 254 + 250);  // read by the print loop only
  const struct {
    std::string button;
    std::vector<std::string> printed;
  } cases[] = {
      {"Retry", {"um", "dois", "tres", "quatro"}},
      {"Default", {"um", "dois", "quatro"}},
  };
  for (const auto& c : cases) {
    SetUp();
    write("R.TTM", "um\r\ndois\r\ntres\r\nquatro\r\n");
    // For Retry the fault is lifted while the box is answered, so the repeated read succeeds; for
    // Default it is left alone and the line comes out blank, which leaves no text on the
    // recording.
    tavro::testing::OneAnswerPresenter presenter(c.button, [&] {
      if (c.button == "Retry") fs::injectReadFault("", 0, 0);
    });
    setErrorPresenter(&presenter);
    fs::injectReadFault(".DBF", third, EIO);
    const PrintEnd outcome = IMP_TXT(Value("R.TTM"), Value("/P"));
    fs::injectReadFault("", 0, 0);
    setErrorPresenter(nullptr);
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_THAT(presenter.shown[0].front(), ::testing::StartsWith("Error DBFNTX/1010  Erro de leitura: TELA"));
    ASSERT_EQ(outcome, PrintEnd::Printed);
    EXPECT_EQ(texts(), c.printed);
    EXPECT_THAT(folderFiles(), ElementsAre("R.TTM"));
    TearDown();
  }
}

// The line table cannot grow (a file size limit stands for a full disk) while the
// small text passes still fit: the box names the table and the system's reason.
TEST_F(ImpTxtTest, ALineTableThatCannotBeWrittenIsNamedWithTheReason) {
  std::string report;
  // 400 records of 505 bytes make about 202,000 bytes, well past the 65,536 allowed below, while
  // the 1,200 bytes of text pass through both scratch files untroubled.
  for (int i = 0; i < 400; ++i) report += "x\r\n";  // 1.2 KB of text, 200 KB of table
  write("R.TTM", report);
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  // The size limit holds for a whole process and a lowered hard limit cannot normally be raised
  // again, so the print runs in a child. With SIGXFSZ ignored, a write past the limit fails with
  // EFBIG instead of killing the child. It reports through the pipe and leaves by _exit, which
  // runs no destructors, so the parent's folder is not removed under it.
  const pid_t child = ::fork();
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{64 * 1024, 64 * 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    tavro::testing::ScriptedPresenter presenter({3});  // Default
    setErrorPresenter(&presenter);
    const PrintEnd outcome = IMP_TXT(Value("R.TTM"), Value("/P"));
    // The outcome comes first and the files last, which the checks on the start and end of the
    // text rely on.
    std::string said = outcome == PrintEnd::Failed ? "failed\n" : "other\n";
    for (const auto& lines : presenter.shown)
      for (const auto& l : lines) said += l + "\n";
    for (const auto& f : folderFiles()) said += "file " + f + "\n";
    (void)!::write(pipeFds[1], said.data(), said.size());
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  std::string said;
  char buffer[4096];
  // Reading ends when no write end is open any more, hence the parent closes its own copy first;
  // otherwise this loop would wait forever.
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(n));
  ::close(pipeFds[0]);
  ::waitpid(child, nullptr, 0);
  EXPECT_THAT(said, ::testing::StartsWith("failed\n"));
  EXPECT_THAT(said, ::testing::ContainsRegex("Erro de grava.*o"));
  EXPECT_THAT(said, ::testing::ContainsRegex("TELA[0-9]+\\.DBF"));
  EXPECT_THAT(said, ::testing::HasSubstr("(DOS Error " + std::to_string(EFBIG) + ")"));
  EXPECT_THAT(said, ::testing::EndsWith("file R.TTM\n")) << "only the report stays";
}

// The lines print normally and the failure appears only when the document is closed, so the result
// of finishing the job must decide the outcome, not the line loop.
TEST_F(ImpTxtTest, APrinterThatRefusesTheDocumentIsReported) {
  write("R.TTM", "x\r\n");
  job.openSurface = [this](const std::string&) {
    auto made = printing::makeRecordingSurface(device);
    made.recorder->failClose = true;
    recorder = made.recorder;
    surface = made.surface;
    return made.surface;
  };
  EXPECT_EQ(IMP_TXT(Value("R.TTM"), Value("/P")), PrintEnd::Failed);
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_THAT(folderFiles(), ElementsAre("R.TTM"));
}

TEST_F(ImpTxtTest, AnOpenedReportIsReadThroughItsDescriptorAndStamped) {
  write("R.TTM", "aberto\r\n");
  fs::File report;
  ASSERT_TRUE(report.openReadNonBlocking("R.TTM", false));
  // The name now leads elsewhere: the print still reads the file it was given.
  write("outro", "trocado\r\n");
  // Renaming replaces the directory entry only; the open descriptor still leads to the first file.
  // Printing "trocado" would mean that the report was opened again by name.
  std::filesystem::rename("outro", "R.TTM");
  OpenedReport opened{report, std::nullopt, std::nullopt, {}};
  EXPECT_EQ(IMP_TXT(opened, Value("/P:PDF"), Value(4), Value("/10CPI"), Value()), PrintEnd::Printed);
  EXPECT_THAT(texts(), ElementsAre("aberto"));
  ASSERT_TRUE(opened.beforeRead && opened.afterRead);
  EXPECT_EQ(*opened.beforeRead, *opened.afterRead);
  // "aberto" and its CR LF make 8 bytes, the size of the opened file; the file now under that name
  // has 9.
  EXPECT_EQ(opened.beforeRead->size, 8);
}

TEST_F(ImpTxtTest, AJobThatFailsAloneReturnsInsteadOfEndingTheProgram) {
  write("R.TTM", "x\r\n");
  // The printer is chosen after the scratch files and the line table exist, so the exception
  // thrown by endJob has to unwind through all of them. IMP_TXT then turns it into Failed.
  job.selectDevice = [](const JobServices& running, const std::string&, const Value&) -> std::string {
    endJob(running);
  };
  job.failsAlone = true;
  EXPECT_EQ(IMP_TXT(Value("R.TTM"), Value("/P:NADA")), PrintEnd::Failed);
  EXPECT_THAT(folderFiles(), ElementsAre("R.TTM"));  // nothing of the job is left behind
}

TEST_F(ImpTxtTest, TheRoutineTellsWhetherItPrinted) {
  registerImpTxt(job);
  write("R.TTM", "x\r\n");
  // The sixth argument, copies, is accepted but has no effect on the print.
  std::vector<Value> args{Value("R.TTM"), Value("/P"), Value(4), Value("/10CPI"), Value(), Value(1)};
  EXPECT_TRUE(Routines::call("IMP_TXT", args).asBool());
  // A missing report ends as Unreadable, and the routine answers true for Printed alone.
  args[0] = Value("NADA.TTM");
  EXPECT_FALSE(Routines::call("IMP_TXT", args).asBool());
}

}  // namespace
}  // namespace tavro::engine
