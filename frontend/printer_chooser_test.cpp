/*
 * Drives the chooser with fake printers and answers from a script, and checks the result, the
 * questions asked and the state left behind. Most tests compare the screen, the work area and the
 * printer file with what the fixture set up before the call. Where a window exists only while a
 * dialog waits, a probe overrides that dialog and reads the screen from inside it. The last tests
 * replace the script with the console's own widgets and go through the routine registry and the
 * job services.
 */
#include "frontend/printer_chooser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>

#include "console/colour.h"
#include "console/keys.h"
#include "engine/job/job_services.h"
#include "engine/job/testing/printers.h"
#include "runtime/routines.h"
#include "runtime/variables.h"

namespace tavro::frontend {
namespace {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;

// Answers from a script; records what was asked.
struct ScriptedDialogs : ChooserDialogs {
  std::deque<int> answers;     // choose and pick, in the order asked
  std::deque<std::string> ports;  // enter: a text accepts it, "ESC" cancels
  std::vector<std::string> asked;
  int choose(const std::string& message, const std::vector<std::string>& buttons) override {
    // Recorded as the message followed by the buttons, for example "ABORTA IMPRESSAO?|SIM|NAO", so
    // one string checks both.
    std::string b;
    for (const std::string& s : buttons) b += "|" + s;
    asked.push_back(message + b);
    return next();
  }
  int pick(int top, int left, int bottom, int right, const std::vector<std::string>& items,
           int start) override {
    asked.push_back("pick " + std::to_string(top) + "," + std::to_string(left) + "," +
                    std::to_string(bottom) + "," + std::to_string(right) + " of " +
                    std::to_string(items.size()) + " from " + std::to_string(start));
    return next();
  }
  bool enter(int row, int col, std::string& value) override {
    asked.push_back("port " + std::to_string(row) + "," + std::to_string(col) + " " + value);
    // With no text left the prompt acts as if Esc was pressed. The value is then untouched, which
    // leaves the port the caller offered.
    std::string typed = ports.empty() ? "ESC" : ports.front();
    if (!ports.empty()) ports.pop_front();
    if (typed == "ESC") return false;
    value = typed;
    return true;
  }
  int next() {
    // A script that is too short gives the end of input, so the chooser cancels and the test fails
    // on its result instead of looping.
    if (answers.empty()) return kEndOfInput;
    int a = answers.front();
    answers.pop_front();
    return a;
  }
};

class PrinterChooser : public tavro::testing::PrinterTest {
 protected:
  void SetUp() override {
    PrinterTest::SetUp();
    // The ports differ on purpose: "LPT1:" leads straight to the port and "USB001" to a spool
    // file. "Laser" is missing from the printer table, so it comes back by its own name.
    printers.add("EPSON LX-300", "LPT1:").add("EPSON LX-300 (Copy 2)", "USB001").add("Laser", "usb://x");
    printers.default_ = "Laser";
    con().clearScreen();
    // A marked screen and work area 7 give the tests something to find unchanged after the call.
    con().draw(0, 0, "caller's screen");
    before = con().save();
    workAreas().select(7);
  }
  console::Console& con() { return console::current(); }
  std::string choose(const Value& mode) { return TROCAPRN(mode, printers, dialogs); }
  void table() {
    // The second name differs from the first only by its "+", and neither is the default printer
    // "Laser".
    tavro::testing::writePrinterTable({{"EPSON LX-300", "EPSON", "ESC/P"},
                                       {"EPSON LX-300+", "EPSON", "ESC/P2"}});
  }
  std::string screenRow(int r, int from, int to) {
    std::string s;
    for (int c = from; c <= to; ++c) s += static_cast<char>(con().screen().at(r, c).ch);
    return s;
  }
  tavro::testing::FakePrinters printers;
  ScriptedDialogs dialogs;
  std::string before;
};

TEST_F(PrinterChooser, NoPrinterInstalled) {
  // Empties the list of installed printers; mode 4 then ends with the message, before a list is
  // shown.
  printers = {};
  EXPECT_EQ(choose(4), "-1");
  EXPECT_THAT(dialogs.asked, ElementsAre("Nenhuma impressora instalada - Nao pode continuar|Ok"));
  EXPECT_EQ(con().save(), before);
}

// Mode 1 asks nothing. "EPSON LX-300 (Copy 2)" is found as "EPSON LX-300" and, being on a USB
// port, gets a spool file with the full printer name as receiver. The same record on LPT1 needs no
// spool file, so just one exists after the three cases.
TEST_F(PrinterChooser, DefaultPrinterMode) {
  table();
  struct Case {
    std::string defaultName;
    std::string result;
    bool spools;
  } cases[] = {{"Laser", "Laser", false},
               {"EPSON LX-300 (Copy 2)", "TXT", true},  // the text before "(" is looked up
               {"EPSON LX-300", "TXT", false}};          // LPT1: straight to the port
  for (const Case& c : cases) {
    printers.default_ = c.defaultName;
    // Cleared for each case, since the receiver set by the spooled case would otherwise show up in
    // the next one.
    vars::assign("NOMEXXX", "");
    EXPECT_EQ(choose(1), c.result) << c.defaultName;
    EXPECT_EQ(vars::lookup("NOMEXXX")->asText(), c.spools ? c.defaultName : "") << c.defaultName;
    EXPECT_EQ(workAreas().current(), 7);
    EXPECT_EQ(con().save(), before);
  }
  EXPECT_TRUE(dialogs.asked.empty());
  EXPECT_EQ(spoolFiles().size(), 1u);
}

// The mode becomes 4, so the list is shown. The answer 3 is "Laser", which the table does not
// hold, hence the plain name.
TEST_F(PrinterChooser, ModeOneWithoutDefaultLetsTheUserChoose) {
  table();
  printers.default_ = "";
  dialogs.answers = {3};
  EXPECT_EQ(choose(1), "Laser") << "never the table's first record";
  EXPECT_THAT(dialogs.asked, ElementsAre("pick 12,21,14,59 of 3 from 1"));
}

TEST_F(PrinterChooser, ListWindowScreen) {
  struct Probe : ScriptedDialogs {
    console::Console* con;
    std::string screenAtPick;
    std::string colour;
    // The window is gone once TROCAPRN returns, so its cells and colour are taken here, while the
    // list waits for an answer.
    int pick(int t, int l, int b, int r, const std::vector<std::string>& items, int s) override {
      screenAtPick = con->save(11, 20, 15, 60);
      colour = con->colour();
      return ScriptedDialogs::pick(t, l, b, r, items, s);
    }
  } probe;
  probe.con = &con();
  for (int installed : {3, 4}) {
    if (installed == 4) printers.add("Fourth", "LPT2:");
    probe.answers = {1};
    EXPECT_EQ(TROCAPRN(2, printers, probe), "EPSON LX-300");
    auto cell = [&](int r, int c) {
      // The saved area is 41 columns wide (20 to 60) with two bytes a cell, the character and then
      // its colour. Cell (14,60) is at ((14 - 11) * 41 + 40) * 2 = 326.
      std::size_t i = static_cast<std::size_t>(((r - 11) * 41 + (c - 20)) * 2);
      return std::make_pair(static_cast<unsigned char>(probe.screenAtPick[i]),
                            static_cast<unsigned char>(probe.screenAtPick[i + 1]));
    };
    unsigned char window = console::pairAttribute("W+/BG");
    std::string title;
    for (int c = 21; c <= 59; ++c) title += static_cast<char>(cell(11, c).first);
    EXPECT_EQ(title, std::string(8, '\xC4') + " Escolha a impressora: " + std::string(8, '\xC4'));
    EXPECT_EQ(cell(11, 30).second, window);
    EXPECT_EQ(cell(11, 20).first, 0xDA);
    EXPECT_EQ(cell(15, 60).first, 0xD9);
    // The fourth printer no longer fits the three rows, so the arrow replaces the border character
    // at the lower right.
    if (installed == 4) {
      EXPECT_EQ(cell(14, 60).first, 31);
      EXPECT_EQ(cell(14, 60).second, console::pairAttribute("N/W"));
    } else {
      EXPECT_EQ(cell(14, 60).first, 0xB3) << "no arrow for three printers";
    }
    EXPECT_EQ(probe.colour.substr(0, 5), "W+/BG");
    EXPECT_EQ(con().save(), before);
    EXPECT_EQ(con().colour().substr(0, 5), "W+/BG") << "the window's colour stays";
  }
}

// The first two rows pick the same printer: mode 4 finds it in the table and gives "TXT", mode 2
// returns its name. The third shows that mode 4 does not cut the name at "(" as mode 1 does.
TEST_F(PrinterChooser, ListWindowChoices) {
  table();
  struct Case {
    double mode;
    int item;
    std::string result;
    std::string printerFile;  // "" untouched, "USB" a spool file
  } cases[] = {
      {4, 1, "TXT", "LPT1"},                      // LPT1: becomes LPT1, written directly
      {2, 1, "EPSON LX-300", ""},                 // mode 2 never looks the table up
      {4, 2, "EPSON LX-300 (Copy 2)", ""},        // the full name is compared
      {4, 3, "Laser", ""},
  };
  for (const Case& c : cases) {
    (void)console::current().printer().setFile("");
    dialogs.answers = {c.item};
    EXPECT_EQ(choose(c.mode), c.result) << c.mode << " " << c.item;
    console::PrinterChannel& channel = console::current().printer();
    if (c.printerFile.empty())
      EXPECT_FALSE(channel.isOpen());
    else
      EXPECT_EQ(channel.name(), c.printerFile);
    EXPECT_EQ(workAreas().current(), 7);
  }
}

TEST_F(PrinterChooser, EscInTheListAsksToAbort) {
  dialogs.answers = {0, 2, 0, 0, 3};  // Esc, NAO, Esc, Esc in the question, then Laser
  EXPECT_EQ(choose(4), "Laser");
  // The list and the abort question take turns in the record: index 0 is the first list, 1 the
  // question, 2 the list again.
  EXPECT_EQ(dialogs.asked[1], "ABORTA IMPRESSAO?|SIM|NAO");
  EXPECT_EQ(dialogs.asked[2], "pick 12,21,14,59 of 3 from 1") << "the list starts again on the first";
  dialogs.answers = {0, 1};
  EXPECT_EQ(choose(4), "-1");
  EXPECT_NE(con().save(), before) << "a confirmed abort leaves the screen to the caller";
}

TEST_F(PrinterChooser, TextPrinterFromTheTable) {
  table();
  // The length is given because the control sequence holds a zero byte, at which a plain literal
  // would end. The field comes back as these three bytes and three blanks.
  tavro::testing::setPrinterField(2, "DRAFT", std::string("\x1B\x00x", 3));
  auto& term = *this->term;
  // Down moves to the second record and Esc leaves the chooser there, which the record number 2
  // below confirms.
  term.pushKeys({key::Down, key::Esc});  // Esc in the record chooser is no cancel
  dialogs.ports = {"LPT2"};
  ::setenv("TAVRO_LPT2", (folder.path() + "/lpt2.out").c_str(), 1);
  struct Probe : ScriptedDialogs {
    console::Console* con;
    std::string prompt, title;
    // Reads the prompt and the record window's title while the port is being asked for; the whole
    // screen is restored afterwards.
    bool enter(int row, int col, std::string& value) override {
      for (int c = 12; c < 45; ++c) prompt += static_cast<char>(con->screen().at(18, c).ch);
      for (int c = 11; c <= 64; ++c) title += static_cast<char>(con->screen().at(10, c).ch);
      return ScriptedDialogs::enter(row, col, value);
    }
  } probe;
  probe.con = &con();
  // The trailing blank must be cut, or the printer file would not be named "LPT2".
  probe.ports = {"LPT2 "};
  EXPECT_EQ(TROCAPRN(3, printers, probe), "TXT");
  EXPECT_THAT(probe.asked, ElementsAre("port 18,46 LPT1"));
  EXPECT_EQ(probe.prompt, "Qual porta? (LPT1, LPT2, USB etc)");
  EXPECT_THAT(probe.title, ::testing::HasSubstr("ESCOLHA A IMPRESSORA:"));
  EXPECT_EQ(console::current().printer().name(), "LPT2");
  dbf::Table* prn = workAreas().table("PRN");
  EXPECT_EQ(prn->recno(), 2u) << "the highlighted record stays current";
  EXPECT_EQ(prn->field("DRAFT"), std::string("\x1B\x00x   ", 6));
  EXPECT_EQ(workAreas().current(), 7);
  EXPECT_EQ(con().save(), before);
  // This is the colour of the last window drawn; the screen is restored but the current colour is
  // not.
  EXPECT_EQ(con().colour().substr(0, 5), "GR+/R");
  ::unsetenv("TAVRO_LPT2");
}

// The same prompt ends in three ways. A confirmed abort must leave neither an open printer file
// nor a file for LPT1, because the port is applied only after the Esc has been answered.
TEST_F(PrinterChooser, PortPromptCases) {
  table();
  struct Case {
    std::deque<std::string> ports;
    std::deque<int> answers;  // the abort question
    std::string result, printerFile;
  } cases[] = {
      {{"lpt1"}, {}, "TXT", "USB"},   // not upper case: spooled to the default printer
      {{"ESC"}, {1}, "-1", ""},       // SIM: nothing was opened
      {{"ESC"}, {2}, "TXT", "LPT1"},  // NAO: the port stays LPT1
  };
  for (const Case& c : cases) {
    (void)console::current().printer().setFile("");
    // Takes the first record in the table's chooser, which reads the key script and not the
    // scripted answers.
    term->pushKeys({key::Enter});
    dialogs.ports = c.ports;
    dialogs.answers = c.answers;
    vars::assign("NOMEXXX", "");
    EXPECT_EQ(choose(3), c.result);
    console::PrinterChannel& channel = console::current().printer();
    if (c.printerFile.empty()) {
      EXPECT_FALSE(channel.isOpen());
      EXPECT_FALSE(fs::exists(lpt1));
    } else if (c.printerFile == "USB") {
      EXPECT_THAT(channel.name(), MatchesRegex("USB[0-9]+\\.TTM"));
      EXPECT_EQ(vars::lookup("NOMEXXX")->asText(), "Laser");
    } else {
      EXPECT_EQ(channel.name(), c.printerFile);
    }
  }
}

TEST_F(PrinterChooser, TextPrinterWithoutTable) {
  dialogs.ports = {"LPT1"};
  EXPECT_EQ(choose(3), "TXT");
  EXPECT_THAT(dialogs.asked, ElementsAre("FALTA ARQUIVO DA IMPRESSORA PRINTER.DBF|Ok", "port 18,46 LPT1"));
  // Zero means that no work area holds PRN: without the table nothing is opened, yet the port
  // prompt still gives "TXT".
  EXPECT_EQ(workAreas().areaOf("PRN"), 0);
}

TEST_F(PrinterChooser, OtherModesAskGraphicOrText) {
  table();
  // Besides 0, this covers a number above the range, a negative one, the text "0" and an omitted
  // mode; all lead to the question.
  for (const Value& mode : {Value(0), Value(5), Value(-1), Value("0"), Value()}) {
    dialogs.asked.clear();
    dialogs.answers = {0, 1, 1};  // Esc asks again, Grafico, the first printer
    EXPECT_EQ(choose(mode), "EPSON LX-300") << "graphic never looks the table up";
    EXPECT_THAT(dialogs.asked, ElementsAre("Escolha o modo de impressao:|Grafico|Texto",
                                           "Escolha o modo de impressao:|Grafico|Texto",
                                           "pick 12,21,14,59 of 3 from 1"));
  }
  term->pushKeys({key::Enter});
  // The answer 2 is Texto, which leads to the table and the port as mode 3 does.
  dialogs.answers = {2};
  dialogs.ports = {"LPT3"};
  ::setenv("TAVRO_LPT3", (folder.path() + "/lpt3.out").c_str(), 1);
  EXPECT_EQ(choose(0), "TXT");
  EXPECT_EQ(console::current().printer().name(), "LPT3");
  ::unsetenv("TAVRO_LPT3");
}

// The console's own widgets, answered from the key script.
TEST_F(PrinterChooser, ConsoleWidgetsAnswer) {
  table();
  std::unique_ptr<ChooserDialogs> widgets = consoleDialogs();
  // Letters answer a question at once, without Enter. In the last case "t" takes Texto, Enter the
  // first record, and then the port is typed and confirmed.
  struct Case {
    double mode;
    std::vector<int> keys;
    std::string result;
  } cases[] = {
      {2, {key::Down, key::Down, key::Enter}, "Laser"},
      {0, {key::Esc, 'g', key::Enter}, "EPSON LX-300"},            // Esc asks again
      {2, {key::Down, key::Esc, 'n', key::Enter}, "EPSON LX-300"},  // NAO: the list again, on the first
      {0, {'t', key::Enter, 'l', 'p', 't', '1', key::Enter}, "TXT"},  // lower case: spooled
  };
  for (const Case& c : cases) {
    for (int k : c.keys) term->pushKey(k);
    vars::assign("NOMEXXX", "");
    EXPECT_EQ(TROCAPRN(c.mode, printers, *widgets), c.result) << c.mode;
    // A key left over would mean that a dialog was skipped or closed too early, and it would also
    // answer the next case.
    EXPECT_EQ(term->pendingKeys(), 0u) << c.mode;
    EXPECT_EQ(con().save(), before) << c.mode;
  }
  EXPECT_THAT(console::current().printer().name(), MatchesRegex("USB[0-9]+\\.TTM"));
  EXPECT_EQ(vars::lookup("NOMEXXX")->asText(), "Laser");
}

// A closed or exhausted input takes the cancelling answer wherever Esc would ask again.
TEST_F(PrinterChooser, EndOfInputCancelsInEveryMode) {
  std::unique_ptr<ChooserDialogs> widgets = consoleDialogs();
  // The pass without the table has to come first, since the table stays in the folder once
  // written.
  for (bool withTable : {false, true}) {
    if (withTable) table();
    // The end of input is met in different places: at the graphic or text question for 0 and 5, in
    // the list for 2 and 4, and at the port prompt for 3. That last one must cancel before a port
    // or spool file is opened.
    for (double mode : {0.0, 2.0, 3.0, 4.0, 5.0}) {
      EXPECT_EQ(TROCAPRN(mode, printers, *widgets), "-1") << mode << " " << withTable;
      EXPECT_FALSE(console::current().printer().isOpen()) << mode << " " << withTable;
    }
  }
  EXPECT_TRUE(spoolFiles().empty());
  EXPECT_FALSE(fs::exists(lpt1));
}

TEST_F(PrinterChooser, ReachedThroughTheRoutineRegistryAndHandedToTheJobs) {
  registerPrinterChooser(printers, dialogs);
  dialogs.answers = {3};
  std::vector<Value> args{Value(2)};
  EXPECT_EQ(Routines::call("TROCAPRN", args).asText(), "Laser");
  // The registered routine refers to this test's printers and dialogs, so it must be gone before
  // they are destroyed.
  Routines::remove("TROCAPRN");
  dialogs.answers = {3};
  engine::JobServices job = engine::systemJobServices();
  job.choosePrinter = printerChooser(printers, dialogs);
  // The switch "/P" names no printer, so the job services ask the chooser. Mode 2 shows the list
  // and the answer 3 gives "Laser".
  EXPECT_EQ(job.selectDevice(job, "/P", 2), "Laser");
}

}  // namespace
}  // namespace tavro::frontend
