/*
 * Checks how an output switch becomes a printer name, using fake printers and a chooser that
 * records the modes it is asked with. Each test fills the fixture's fields first and then calls
 * select, which builds the job services from them. Results are judged by the returned name, the
 * messages told, the chooser's calls and, for the text printer, the state of the console's printer
 * channel.
 */
#include "engine/job/device_selection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/job/job_services.h"
#include "engine/job/testing/printers.h"
#include "runtime/error.h"
#include "runtime/variables.h"

namespace tavro::engine {
namespace {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;

class DeviceSelection : public tavro::testing::PrinterTest {
 protected:
  // The services are built anew on each call, so a change to chooser or failsAlone takes effect at
  // the next select.
  std::string select(std::string_view outputSwitch, const Value& mode) {
    JobServices job;
    job.message = [this](const std::vector<std::string>& lines) { messages.push_back(lines); };
    job.choosePrinter = chooser;
    job.failsAlone = failsAlone;
    return selectDevice(outputSwitch, mode, printers, job);
  }
  bool failsAlone = false;
  tavro::testing::FakePrinters printers;
  std::vector<std::vector<std::string>> messages;
  std::vector<Value> chooserModes;
  std::string chooserAnswer = "Laser";
  // Reads chooserAnswer when called, not when set up, so a test can change the answer afterwards.
  PrinterChooser chooser = [this](const Value& mode) {
    chooserModes.push_back(mode);
    return chooserAnswer;
  };
};

// Output switch by mode by table by port, for a printer named in the switch.
TEST_F(DeviceSelection, NamedPrinterDecisionTable) {
  // Where the output should end up: no printer file at all, the port itself, or a spool file. The
  // text printer returns "TXT" for the last two, so the result alone cannot tell them apart.
  enum Out { Windows, Port, Spool };
  struct Case {
    const char* what;
    std::string printer, port;
    double mode;
    bool table;
    Out out;
    std::string result;
  } cases[] = {
      {"LPT port, mode 4, listed", "EPSON LX-300", "LPT1:", 4, true, Port, "TXT"},
      {"USB port though listed", "EPSON LX-300", "USB001", 4, true, Windows, "EPSON LX-300"},
      {"lower-case lpt spools", "EPSON LX-300", "lpt1:", 4, true, Spool, "TXT"},
      {"copy matches by the text before (", "EPSON LX-300 (Copy 2)", "lpt1:", 4, true, Spool, "TXT"},
      {"mode 2 never looks", "EPSON LX-300", "LPT1:", 2, true, Windows, "EPSON LX-300"},
      {"mode 1 never looks", "EPSON LX-300", "LPT1:", 1, true, Windows, "EPSON LX-300"},
      {"no table", "EPSON LX-300", "LPT1:", 4, false, Windows, "EPSON LX-300"},
      {"not listed", "Laser Jet", "LPT1:", 4, true, Windows, "Laser Jet"},
      {"cannot be opened: no port", "EPSON LX-300", "", 4, true, Windows, "EPSON LX-300"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Work areas and the printer channel outlive a case, so both are closed below; otherwise a
    // table or file opened by the previous case would decide this one.
    fs::testing::TempFolder own;  // its own table and spool files
    (void)workAreas().closeAll();
    (void)console::current().printer().setFile("");
    printers = {};
    if (c.table) tavro::testing::writePrinterTable({{"EPSON LX-300", "EPSON", "ESC/P"}});
    // Listed by name only, without a port, so the port lookup comes back empty and the LPT test
    // fails even in mode 4.
    if (c.port.empty())
      printers.all.push_back(c.printer);
    else
      printers.add(c.printer, c.port);
    vars::assign("NOMEXXX", "");
    // An area other than the one a lookup would open its table in, so the check after the call
    // shows that the selection went back to it.
    workAreas().select(5);
    EXPECT_EQ(select("/P:" + c.printer, c.mode), c.result);
    EXPECT_EQ(workAreas().current(), 5);
    EXPECT_TRUE(chooserModes.empty());
    console::PrinterChannel& channel = console::current().printer();
    switch (c.out) {
      case Windows:
        EXPECT_FALSE(channel.isOpen());
        EXPECT_TRUE(spoolFiles().empty());
        break;
      // "LPT1:" reaches the channel without its colon, and PRN has to stay on the matching record,
      // here the first and only one.
      case Port:
        EXPECT_EQ(channel.name(), "LPT1");
        EXPECT_EQ(channel.path(), lpt1);
        EXPECT_EQ(workAreas().table("PRN")->recno(), 1u);
        break;
      case Spool:
        EXPECT_THAT(channel.name(), MatchesRegex("USB[0-9]+\\.TTM"));
        EXPECT_EQ(vars::lookup("NOMEXXX")->asText(), c.printer) << "the full name receives it";
        break;
    }
  }
}

// The comparison is made in upper case, but the answer is the installed spelling: "/P:HP" gives
// "hp".
TEST_F(DeviceSelection, NamedPrinterIsFoundWithoutLetterCase) {
  printers.add("hp", "USB001").add("X", "USB002");
  EXPECT_EQ(select("/P:HP", 4), "hp");
  EXPECT_EQ(select("/P:x", 4), "X") << "four characters already name a printer";
  EXPECT_TRUE(chooserModes.empty());
}

// The message repeats the name as typed in the switch. The lower-case "/p:" works too, since only
// the colon and the length are looked at.
TEST_F(DeviceSelection, MissingNamedPrinterIsToldAndEndsTheProgram) {
  printers.add("hp", "USB001");
  try {
    select("/p:Nada Aqui", 4);
    FAIL() << "the program goes on";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.code, kReportKeptExitCode) << "not printed: a script must be able to tell";
  }
  EXPECT_THAT(messages, ElementsAre(ElementsAre("Nao existe impressora com o nome \"Nada Aqui\"")));
}

// With failsAlone set, the same missing printer leaves by JobEnded instead of ProgramExit, after
// the same message.
TEST_F(DeviceSelection, AJobThatFailsAloneLeavesTheProgramRunning) {
  failsAlone = true;
  EXPECT_THROW(select("/P:Nada", 4), JobEnded);
  EXPECT_THAT(messages, ElementsAre(ElementsAre("Nao existe impressora com o nome \"Nada\"")));
}

// "/P:" has a colon but no name after it, and "/PX" has text but no colon, so both reach the
// chooser. The mode is handed on as it came, be it empty, text or a number.
TEST_F(DeviceSelection, OtherSwitchesAskTheChooserWithTheMode) {
  printers.add("X", "USB001");
  struct Case {
    std::string outputSwitch;
    Value mode;
  } cases[] = {{"/P", 4}, {"/p", Value()}, {"/P:", "0"}, {"", 3}, {"/PX", 1}};
  for (const Case& c : cases) {
    chooserModes.clear();
    EXPECT_EQ(select(c.outputSwitch, c.mode), "Laser") << c.outputSwitch;
    ASSERT_EQ(chooserModes.size(), 1u) << c.outputSwitch;
    EXPECT_TRUE(chooserModes[0] == c.mode) << c.outputSwitch;
  }
}

// The chooser's "-1" is passed through as it is, and a null chooser yields the same answer without
// a call.
TEST_F(DeviceSelection, CancelledChooserGivesMinusOne) {
  chooserAnswer = "-1";
  EXPECT_EQ(select("/P", 4), "-1");
  chooser = nullptr;
  EXPECT_EQ(select("/P", 4), "-1") << "a program without a chooser prints nothing";
}

// Goes through the selectDevice of the system services instead of calling the function directly,
// which shows that it uses the chooser of the services it is given.
TEST_F(DeviceSelection, TheJobsChoiceAsksTheChooserHandedDown) {
  JobServices s = systemJobServices();
  s.choosePrinter = chooser;
  EXPECT_EQ(s.selectDevice(s, "/P", 2), "Laser");
  ASSERT_EQ(chooserModes.size(), 1u);
  EXPECT_TRUE(chooserModes[0] == Value(2));
}

// The exit is swallowed because only the chooser's silence matters here: a wrong name must not
// fall back to asking the user.
TEST_F(DeviceSelection, NamedPrinterMissingExitsBeforeTheChooser) {
  try {
    select("/P:EPSON", 4);
  } catch (const ProgramExit&) {
  }
  EXPECT_TRUE(chooserModes.empty());
}


}  // namespace
}  // namespace tavro::engine
