// One report through both calls: what the file holds, what the entries receive, what
// is left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "console/field_list.h"
#include "console/keys.h"
#include "console/scratch_number.h"
#include "dialog/testing/fixture.h"
#include "runtime/error.h"
#include "runtime/program.h"
#include "runtime/routines.h"
#include "runtime/testing/fixture.h"
#include "runtime/variables.h"

namespace tavro::dialog {
namespace {

using testing::shown;
using Capture = testing::DialogTest;

// What writeReport leaves in a file: row 0, an empty row 1, then five blanks before the x. No line
// end follows, so an added configuration line brings its own CR LF.
const std::string kReport = "[B]Linha[\\B]\r\n\r\n     x";

void writeReport() {
  writeAt(0, 0, "[B]Linha[\\B]");
  writeAt(2, 5, "x");
}

// One row of the hand-off table: how both calls are made and what must come out. With an empty
// call no entry may run, and bytes is then compared with the file left on disk.
struct HandOffCase {
  const char* name;
  int destination;
  int mode;
  std::vector<std::string> printers;  // installed
  std::vector<Value> endArgs;         // from the second position
  std::string call;                   // "" for none
  std::string bytes;                  // the report at the call, or kept
  bool firstTwo = false;              // the end call's first argument is 2, not 0
};

// The options of an end call that was given nothing but 0. The .F. is the default from startCall,
// and the fourth place is still NIL although the entry receives the pitch "10" separately.
const char* const kOpts = "{0,.F.,NIL,NIL,NIL,NIL,NIL,NIL,NIL}";

// Builds the expected call text; rest holds the three parameters between the file and the options,
// and 25,80 is the screen size kept by the begin call.
std::string row(const char* entry, const char* file, const char* rest, const char* opts = kOpts) {
  return std::string(entry) + "(\"" + file + "\"," + rest + "," + opts + ",NIL,NIL,NIL,25,80)";
}

class HandOffRow : public Capture, public ::testing::WithParamInterface<HandOffCase> {};

TEST_P(HandOffRow, ReachesTheEntryWithItsParameters) {
  const HandOffCase& c = GetParam();
  for (const std::string& p : c.printers) printers.add(p, "FILE:");
  // Destination 4 uses the name as it stands, so the extension is given here. Elsewhere the begin
  // call adds it, and a named report for destination 3 gets .TTM even in mode 5.
  const char* name = c.destination == 4 ? (c.mode == 5 ? "REL.TXL" : "REL.TTM") : "REL";
  EXPECT_EQ(shown(begin({Value(c.destination), Value(name), Value(), Value(c.mode)})),
            std::to_string(c.destination));
  writeReport();
  std::vector<Value> args = c.endArgs;
  // The table's arguments start at the second position, so the call number goes in front. A 2 also
  // takes the end path, since only 1 means begin, but it gets neither the orientation nor the
  // pitch default.
  args.insert(args.begin(), c.firstTwo ? Value(2) : Value(0));
  const Value result = RELATORIO(args, entries, printers);
  EXPECT_EQ(shown(result), std::to_string(c.destination));

  if (!c.call.empty()) {
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].joined(), c.call);
    EXPECT_EQ(calls[0].fileBytes, c.bytes);
  } else {
    EXPECT_TRUE(calls.empty());
    // Destination 7 reaches no entry either, but its file was built like a print capture and stays
    // in the scratch folder.
    const std::string file = c.destination == 4 ? name : "TEMP/REL.TTM";
    EXPECT_EQ(read(file), c.bytes);
  }
  bool named = false;
  // The end call restores the screen after naming the printer, so the text has to be looked for in
  // all the recorded frames.
  for (const auto& f : snap->frames) named = named || f.text(8, 25, 41) == "IMPRESSORA: Laser";
  EXPECT_EQ(named, c.destination == 3 && c.endArgs.size() > 1 && !c.endArgs[1].isEmpty());
  EXPECT_FALSE(c.destination != 3 && snap->anyFrameHas("IMPRESSORA: "));
  // The quotes matter: the mode went in as a number and the end call stores it back as text.
  EXPECT_EQ(var("NMODO"), "\"" + std::to_string(c.mode) + "\"");
  EXPECT_EQ(listing().find("TELA"), std::string::npos);
  EXPECT_EQ(con().device(), console::Device::Screen);
  EXPECT_FALSE(con().printer().isOpen());
}

// Destinations 2 and 3 expect the configuration line after the report; 1 and 4 expect the report
// alone. In other_unnamed, pitch "12", margins "5,5,10,10", ink 4 and paper "A4" become
// [12CPI][5,5,10,10MARGEM][4TINTA][A4], and the default single copy adds [1COPIAS].
INSTANTIATE_TEST_SUITE_P(
    Table, HandOffRow,
    ::testing::Values(
        HandOffCase{"screen_spreadsheet", 1, 5, {"PDF"}, {}, row("TAVROXL", "TEMP\\REL.TXL", "NIL,NIL,NIL"), kReport},
        HandOffCase{"screen_mode3_pdf_viewer", 1, 3, {"Laser", "PDF"}, {},
                    row("TAVRO", "TEMP\\REL.TTM", "NIL,NIL,NIL"), kReport},
        HandOffCase{"screen_pdf_printer", 1, 4, {"Laser", "Office pdf writer", "PDF"}, {Value(), Value(), Value(12)},
                    row("TAVRO", "TEMP\\REL.TTM", "\"/P:Office pdf writer\",4,\"12\"",
                        "{0,.F.,NIL,12,NIL,NIL,NIL,NIL,NIL}"),
                    kReport},
        HandOffCase{"screen_no_pdf_viewer", 1, 2, {"Laser"}, {}, row("TAVRO", "TEMP\\REL.TTM", "NIL,NIL,NIL"),
                    kReport},
        HandOffCase{"default_spreadsheet", 2, 5, {}, {}, row("TAVROXL", "TEMP\\REL.TXL", "\"/p\",1,\"10\""),
                    kReport + "\r\nTAVRO.CFG[10CPI][1COPIAS]"},
        HandOffCase{"default_landscape", 2, 4, {}, {Value(true)},
                    row("TAVRO", "TEMP\\REL.TTM", "\"/p\",1,\"10\"", "{0,.T.,NIL,NIL,NIL,NIL,NIL,NIL,NIL}"),
                    kReport + "\r\nTAVRO.CFG[PAISAGEM][10CPI][1COPIAS]"},
        HandOffCase{"other_spreadsheet", 3, 5, {}, {Value(), Value("Laser")},
                    row("TAVROXL", "REL.TTM", "\"/P:Laser\",5,\"10\"",
                        "{0,.F.,\"Laser\",NIL,NIL,NIL,NIL,NIL,NIL}"),
                    kReport + "\r\nTAVRO.CFG[10CPI][1COPIAS]"},
        HandOffCase{"other_unnamed", 3, 2, {},
                    {Value(), Value(), Value("12"), Value("5,5,10,10"), Value(4), Value(), Value("A4")},
                    row("TAVRO", "REL.TTM", "\"/P:\",2,\"12\"",
                        "{0,.F.,NIL,\"12\",\"5,5,10,10\",4,NIL,\"A4\",NIL}"),
                    kReport + "\r\nTAVRO.CFG[12CPI][5,5,10,10MARGEM][4TINTA][A4][1COPIAS]"},
        HandOffCase{"file_spreadsheet", 4, 5, {}, {Value(), Value(), Value(12)},
                    row("TAVROXL", "REL.TXL", "\"/A\",5,\"12\"", "{0,.F.,NIL,12,NIL,NIL,NIL,NIL,NIL}"), kReport},
        HandOffCase{"file_kept", 4, 4, {}, {Value(true)}, "", kReport},
        HandOffCase{"outside_one_to_four", 7, 4, {}, {}, "", kReport},
        HandOffCase{"end_without_pitch_default", 2, 4, {}, {},
                    row("TAVRO", "TEMP\\REL.TTM", "\"/p\",1,NIL", "{2,NIL,NIL,NIL,NIL,NIL,NIL,NIL,NIL}"),
                    kReport + "\r\nTAVRO.CFG[1COPIAS]", true}),
    [](const auto& info) { return std::string(info.param.name); });


using testing::shown;
using Capture = testing::DialogTest;

// Cancelling must not break an application that goes on writing: its output lands in a throwaway
// file that the end call deletes.
TEST_F(Capture, CancelledCaptureLeavesNoFile) {
  struct Case {
    Value name;
    const char* file;  // what the throwaway file is called on disk
  } cases[] = {{Value(), "TEL*.prn"}, {Value("REL"), "REL.prn"}, {Value("REL.TXT"), "REL.TXT"}};
  for (const Case& c : cases) {
    // The menu runs inside the begin call, so its key has to be queued beforehand.
    term->pushKey(key::Esc);
    EXPECT_EQ(shown(begin({Value(), c.name})), "0");
    writeAt(0, 0, "texto");
    // Line output must follow positioned writes into the file; it starts a new line, hence the CR
    // LF before "linha".
    con().lineOut("linha");
    // The channel is still open at this point, so the bytes are flushed before the file is read.
    EXPECT_TRUE(con().printer().flush());
    auto files = fs::list(c.file);
    ASSERT_EQ(files.valueOr({}).size(), 1u) << c.file;
    EXPECT_EQ(read(files.value()[0]), "texto\r\nlinha");
    EXPECT_EQ(std::regex_match(stateText("NOMEXXX"), std::regex("TEL[1-9][0-9]{0,3}|REL|REL\\.TXT")), true);
    EXPECT_TRUE(end().isNil());
    // Only the scratch folder that startCall creates may remain.
    EXPECT_EQ(listing(), "TEMP\n") << c.file;
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(con().device(), console::Device::Screen);
  }
}

TEST_F(Capture, ReportNamesByDestinationModeAndScratchFolder) {
  struct Case {
    Value destination, name;
    int mode;
    const char* tmp;  // TAVROTMP
    const char* pattern;
  } cases[] = {
      {Value(1), Value(), 4, nullptr, R"(TEMP\\TEL[1-9][0-9]{0,3}\.TTM)"},
      {Value(1), Value(), 5, nullptr, R"(TEMP\\TEL[1-9][0-9]{0,3}\.TXL)"},
      {Value(3), Value("REL"), 4, nullptr, R"(REL\.TTM)"},
      {Value(2), Value("REL"), 4, "spool/", R"(spool/REL\.TTM)"},
      {Value(4), Value("REL"), 4, nullptr, R"(REL)"},  // the channel makes it REL.prn
  };
  for (const Case& c : cases) {
    // Each call reads TAVROTMP afresh, so it is set before begin and cleared for rows without one,
    // or the "spool/" value would carry over to the next row.
    if (c.tmp) ::setenv("TAVROTMP", c.tmp, 1);
    else ::unsetenv("TAVROTMP");
    begin({c.destination, c.name, Value(), Value(c.mode)});
    const std::string name = stateText("NOMEXXX");
    EXPECT_TRUE(std::regex_match(name, std::regex(c.pattern))) << name;
    EXPECT_TRUE(con().printer().isOpen()) << name;
    EXPECT_EQ(con().device(), console::Device::Printer);
    // No end call follows here, so the test closes the file and gives the device back before the
    // next dialog is drawn.
    con().printer().close();
    con().setDevice(console::Device::Screen);
  }
  // The folder did not exist before; startCall made it from TAVROTMP.
  EXPECT_TRUE(fs::isDirectory("spool"));
  EXPECT_TRUE(fs::isFile("REL.prn"));
}

TEST_F(Capture, ApplicationVariablesAreTheOnesUsed) {
  vars::declarePublic("NMODO");
  vars::assign("NMODO", Value(5));
  // The first margin is left NIL on purpose, to see it filled in below.
  Value margins = Value::array({Value(), Value(5), Value(10), Value(10)});
  begin({Value(2), Value("REL"), Value(), vars::read("NMODO")});
  EXPECT_EQ(shown(vars::read("NMODO")), "5");
  writeAt(0, 0, "a");
  end({Value(), Value(), Value(), margins});
  EXPECT_EQ(shown(vars::read("NMODO")), "\"5\"");
  // The NIL became 0 in the caller's own array, not just in the configuration line.
  EXPECT_EQ(shown(margins), "{0,5,10,10}");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].fileBytes, "a\r\nTAVRO.CFG[10CPI][0,5,10,10MARGEM][1COPIAS]");
}

TEST_F(Capture, CopiesFromTheMenuReachTheConfigurationLine) {
  // The '-' picks the copies prompt, '0' and Enter set the count, and the menu then runs again,
  // where '2' picks the default printer.
  term->pushKeys({'-', '0', key::Enter, '2'});
  EXPECT_EQ(shown(begin({Value(), Value("REL")})), "2");
  end();
  ASSERT_EQ(calls.size(), 1u);
  // The configuration line goes to row 0 + 1, so even an empty report has a CR LF before it. A
  // count of 0 is kept and not replaced by 1.
  EXPECT_EQ(calls[0].fileBytes, "\r\nTAVRO.CFG[10CPI][0COPIAS]");  // nothing written
}

TEST_F(Capture, PendingFieldEntriesAreSetAsideAndPutBack) {
  console::placeField(1, 1, "CNOME");
  std::vector<size_t> during;
  // Counts the pending entries at the moment the print entry runs, when the caller's field must be
  // out of the way.
  entries.answer = [&](const char*, std::vector<Value>&) {
    during.push_back(console::pendingFields().size());
    return Value();
  };
  // This Esc leaves the name entry and does not cancel the report, because the begin call checks
  // for Esc before it asks for the name. Enter then answers the format question.
  term->pushKeys({'4', key::Esc, key::Enter});  // the dialog's own name entry in between
  begin({});
  EXPECT_EQ(console::pendingFields().size(), 1u);
  end();
  begin({Value(2)});
  end();
  // There is one count for two reports: the first was kept as a file without any entry call, so
  // only the second, for destination 2, ran the callback.
  EXPECT_EQ(during, std::vector<size_t>{0});
  ASSERT_EQ(console::pendingFields().size(), 1u);
  EXPECT_EQ(console::pendingFields()[0].variable, "CNOME");
  // The list outlives the test, so the field placed here is taken out again.
  console::pendingFields().clear();
}

TEST_F(Capture, KeptTxtFileBecomesUpperCasePlainText) {
  begin({Value(4), Value("REL.TXT")});
  writeAt(0, 0, "[B]Total[\\B] 10");
  writeAt(1, 0, "[*BMP(logo.bmp)]");
  writeAt(2, 0, "[[B]*BOX(1,1,2,2)]");
  writeAt(3, 0, "Deleta");
  EXPECT_EQ(shown(end()), "4");
  // Rows 1 and 2 held nothing but print commands and vanish as whole lines, leaving no empty ones
  // behind.
  EXPECT_EQ(read("REL.TXT"), "TOTAL 10\r\nDELETA");
  EXPECT_EQ(listing(), "REL.TXT\nTEMP\n");

  // The same text under a .TTM name keeps its tags and case, since cleaning depends on the
  // extension.
  begin({Value(4), Value("REL.TTM")});
  writeAt(0, 0, "[B]Total[\\B] 10");
  end({Value(true)});
  EXPECT_EQ(read("REL.TTM"), "[B]Total[\\B] 10");
}

TEST_F(Capture, ALostWriteIsShownBeforeTheReportGoesOn) {
  // On Linux, /dev/full refuses every write with error 28, no space left, so the capture opens
  // normally and fails only when bytes are sent.
  std::filesystem::create_symlink("/dev/full", "REL.TTM");  // takes nothing
  tavro::testing::ScriptedPresenter presenter({2});            // Default
  setErrorPresenter(&presenter);
  begin({Value(4), Value("REL.TTM")});
  // These 65536 bytes are lost without a message at this point; the one error expected below is
  // raised by the flush in the end call.
  writeAt(0, 0, std::string(1 << 16, 'x'));
  end({Value(true)});
  // The presenter is a local variable, so it is detached before the test returns.
  setErrorPresenter(nullptr);
  ASSERT_EQ(presenter.shown.size(), 1u);
  EXPECT_EQ(presenter.shown[0],
            (std::vector<std::string>{"Error TERM/2014  Erro de grava\x87\xC6o: REL.TTM", "(DOS Error 28)"}));
  EXPECT_EQ(presenter.offered[0], (std::vector<std::string>{"Quit", "Default"}));
  EXPECT_EQ(con().device(), console::Device::Screen);
}

TEST_F(Capture, CleaningFollowsWhatThePrintChainLeftInTheName) {
  // Stands in for a print chain that consumes the capture and leaves another file's name in
  // NOMEXXX. The end call reads the name again after the entry returns, so SAIDA.txt is what gets
  // cleaned; its lower-case extension counts as well.
  entries.answer = [](const char*, std::vector<Value>& p) {
    (void)fs::remove(p[0].asText());
    vars::assign("NOMEXXX", Value("SAIDA.txt"));
    return Value();
  };
  write("SAIDA.txt", "[I]feito[\\I]");
  begin({Value(2), Value("REL")});
  end();
  EXPECT_EQ(read("SAIDA.txt"), "FEITO");
}

// Expression texts and applications still reach the dialog and the entries by name.
TEST_F(Capture, TheDialogAndTheEntriesStayReachableByName) {
  for (const char* name : {"RELATORIO", "TAVRO", "TAVROXL"}) EXPECT_NE(Routines::find(name), nullptr) << name;
  // Called by name, the argument list must carry the leading 1 itself.
  std::vector<Value> args{Value(1), Value(4), Value("REL.TTM")};
  // The lower-case name must find the same routine as the upper-case one below.
  EXPECT_EQ(shown(Routines::call("relatorio", args)), "4");
  writeAt(0, 0, "por nome");
  args = {Value(0)};
  EXPECT_EQ(shown(Routines::call("RELATORIO", args)), "4");
  EXPECT_EQ(read("REL.TTM"), "por nome");
  EXPECT_TRUE(calls.empty());
}

using Cancel = testing::DialogTest;

TEST_F(Cancel, NeverEmptiesAnExistingFile) {
  write("VENDAS.TXT", "dados do mes");
  term->pushKey(key::Esc);
  EXPECT_EQ(testing::shown(begin({Value(), Value("VENDAS.TXT")})), "0");
  writeAt(0, 0, "descartado");
  const std::string throwaway = stateText("NOMEXXX");
  // The given name is already taken, so the cancelled capture moves to a scratch name and the
  // existing file is never opened.
  EXPECT_TRUE(std::regex_match(throwaway, std::regex("TEL[1-9][0-9]{0,3}"))) << throwaway;
  end();
  EXPECT_EQ(read("VENDAS.TXT"), "dados do mes");
  EXPECT_EQ(listing(), "TEMP\nVENDAS.TXT\n");
}

}  // namespace
}  // namespace tavro::dialog

namespace tavro::dialog {
namespace {

// The scratch number the next capture draws, drawn here without using it up.
int nextScratchNumber() {
  // RAN advances the seed; putting it back makes the next capture draw the same number, so a test
  // can occupy that name first.
  const double seed = randomSeed();
  const int n = static_cast<int>(RAN(Value(9999)));
  randomSeed() = seed;
  return n;
}

// Another program's capture under the name this one draws first: its file, or a link
// planted there.
enum class Taken { OtherCapture, PlantedLink };

// Runs each test twice, with the first drawn name taken by a plain file and then by a symbolic
// link to another file.
class ThrowawayCapture : public testing::DialogTest, public ::testing::WithParamInterface<Taken> {
 protected:
  // Plants `name`; gives the path whose bytes must stay as they are.
  std::string plant(const std::string& name) {
    if (GetParam() == Taken::OtherCapture) {
      write(name, "relatorio do outro programa");
      return name;
    }
    write("alvo.txt", "relatorio do outro programa");
    // The target is absolute because a relative one would be resolved from the link's own folder,
    // such as TEMP.
    std::filesystem::create_symlink(std::filesystem::absolute("alvo.txt"), name);
    return "alvo.txt";
  }
};

TEST_P(ThrowawayCapture, ReportGoesIntoAFileOfItsOwn) {
  // The begin call would create this folder, but the planted file needs it earlier.
  std::filesystem::create_directory("TEMP");
  const std::string taken = "TEMP/TEL" + std::to_string(nextScratchNumber()) + ".TTM";
  const std::string kept = plant(taken);
  begin({Value(2)});
  writeReport();
  end();
  ASSERT_EQ(calls.size(), 1u);
  // NOMEXXX holds a backslash path, so it is mapped to the host's form before the comparison.
  EXPECT_NE(fs::mapPath(stateText("NOMEXXX")), taken);
  EXPECT_EQ(calls[0].fileBytes, kReport + "\r\nTAVRO.CFG[10CPI][1COPIAS]");
  EXPECT_EQ(read(kept), "relatorio do outro programa");
  // A link that was replaced by a plain file would also leave the target's bytes intact, so the
  // link itself is checked.
  EXPECT_EQ(std::filesystem::is_symlink(taken), GetParam() == Taken::PlantedLink);
}

TEST_P(ThrowawayCapture, CancelledCaptureLeavesTheTakenNameAlone) {
  // A cancelled capture goes to the current folder, not to TEMP, and the channel adds .prn to its
  // name.
  const std::string taken = "TEL" + std::to_string(nextScratchNumber()) + ".prn";
  const std::string kept = plant(taken);
  term->pushKey(key::Esc);
  begin({});
  writeAt(0, 0, "descartado");
  end();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(read(kept), "relatorio do outro programa");
  // symlink_status looks at the name itself without following a link.
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(taken)));
  // The throwaway file is gone; the taken name stays.
  EXPECT_EQ(listing(), taken + "\nTEMP\n" + (GetParam() == Taken::PlantedLink ? "alvo.txt\n" : ""));
}

INSTANTIATE_TEST_SUITE_P(Taken, ThrowawayCapture, ::testing::Values(Taken::OtherCapture, Taken::PlantedLink));

}  // namespace
}  // namespace tavro::dialog
