#include "frontend/spooler.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "console/colour.h"
#include "console/keys.h"
#include "frontend/print_entry.h"
#include "frontend/testing/fixture.h"
#include "platform/fs/file.h"
#include "platform/fs/file_stamp.h"
#include "platform/fs/files.h"
#include "platform/sound/wave_player.h"
#include "runtime/dates.h"
#include "runtime/text.h"
#include "runtime/error.h"
#include "runtime/variables.h"

namespace tavro::frontend {
namespace {

using engine::PrintEnd;

struct FakeSound : sound::Sound {
  bool play(const std::optional<std::string>& file, bool wait) override {
    calls.push_back((file ? *file : "<none>") + (wait ? "" : " async"));
    if (onPlay) onPlay();
    return false;
  }
  std::vector<std::string> calls;
  std::function<void()> onPlay;
};

// The spooler over the real folder and the headless console; printing is recorded.
class SpoolerTest : public testing::FrontendTest {
 protected:
  void SetUp() override {
    FrontendTest::SetUp();
    // install() takes ownership of the fake; the raw pointer kept in `sound` is good only until
    // TearDown installs nullptr.
    auto fake = std::make_unique<FakeSound>();
    sound = fake.get();
    sound::install(std::move(fake));
    // The print reads the report from the descriptor the spooler opened, as the
    // interpreter does, and stamps it before and after.
    services.printOpened = [this](engine::OpenedReport& report, const Value& o, const Value& m, const Value& p,
                                  const Value& opt, const engine::TagTable&, const engine::JobServices& job) {
      failsAlone.push_back(job.failsAlone);
      if (!jobSays.empty()) engine::tell(job, {jobSays});
      const std::string file = report.file.path();
      // One line per print, its parts parted by '|': file, device, the number cut to an int, pitch
      // and options, with a nil option written as NIL. Example: "A.TXT|/P|4|/12CPI|NIL".
      printed.push_back(file + "|" + o.asText() + "|" + std::to_string(static_cast<int>(m.asNumber())) + "|" +
                        p.asText() + "|" + (opt.isNil() ? "NIL" : opt.asText()));
      // The place of the two hooks matters. beforeRead runs ahead of the first stamp, so what it
      // changes belongs to this print; onPrint runs after the second stamp, so what it changes is
      // news to the spooler.
      if (beforeRead) beforeRead(file);
      report.beforeRead = fs::stampOf(report.file.fd());
      Outcome<std::string> bytes = fs::readFile(report.file, 1 << 20);
      contents.push_back(bytes.valueOr("<unreadable>"));
      report.afterRead = fs::stampOf(report.file.fd());
      times.push_back(con().clock().secondsSinceMidnight() - start);
      if (onPrint) onPrint(file);
      // A file with no entry in `outcomes` counts as printed, so tests name just the ones that end
      // otherwise.
      auto it = outcomes.find(file);
      return it == outcomes.end() ? PrintEnd::Printed : it->second;
    };
    start = con().clock().secondsSinceMidnight();
  }
  void TearDown() override {
    sound::install(nullptr);
    FrontendTest::TearDown();
  }
  // Gives the exit code carried by ProgramExit, which is how the spooler leaves. A plain return
  // from TAVRO gives -1, which no test expects.
  int run(std::vector<Value> params) {
    try {
      TAVRO(params, services);
    } catch (const ProgramExit& e) {
      return e.code;
    }
    return -1;
  }
  // Runs `act` when a poll reads it, `after` seconds of waiting after the key before.
  void at(double after, std::function<void()> act) {
    // Each action gets a key code of its own, from 3000 up, so that binding one does not replace
    // another still in the queue. Actions that capture by reference need their variables to live
    // until run() returns.
    const int code = 3000 + static_cast<int>(acts++);
    con().setKey(code, [act](const std::string&, int) { act(); });
    term->pushKey(code, after);
  }
  std::string row(int r) { return rowText(r, 0, 79); }
  // Upper-cased names in printing order, as the script mode hands them.
  std::vector<std::string> printedFiles() {
    std::vector<std::string> out;
    for (const std::string& p : printed) out.push_back(p.substr(0, p.find('|')));
    return out;
  }

  FakeSound* sound = nullptr;
  std::vector<std::string> printed, contents;
  std::vector<double> times;
  std::map<std::string, PrintEnd> outcomes;
  std::string jobSays;            // what the job tells in its message box
  std::vector<bool> failsAlone;   // whether each print's job fails alone
  std::function<void(const std::string&)> onPrint, beforeRead;
  double start = 0;
  std::size_t acts = 0;
  EntryServices services = libraryEntryServices();
};

// The first entry sets every option used here, the second just mask and printer. They reach the
// print as "/P:EPSON FX", "/12CPI", "[LS8] [PAISAGEM] SP2" and as "/P:PDF", "/CPI", "- - -".
const std::string kScript =
    "[ARQUIVOS:REL*.TXT] [IMPRESSORA:EPSON FX] [CPI:12] [LS:8] [PAISAGEM] [SP:2]\r\n"
    "[ARQUIVOS:*.TXT][IMPRESSORA:PDF]\r\n";

TEST_F(SpoolerTest, TheConfirmationScreen) {
  std::string screen;
  std::vector<std::string> attrs;
  // The screen is read from inside the sound call because the Esc below puts the old screen back
  // before run() returns.
  sound->onPlay = [&] {
    for (int r = 4; r <= 13; ++r) screen += rowText(r, 14, 66) + "\n";
    // attributes() gives two hex digits per column, so column 16, the first inside the box, starts
    // at 2 * 16. The alert text starts 17 columns further on, at 33; its CE is the 4E around it
    // with the high bit set.
    for (int r : {5, 6, 7}) attrs.push_back(term->attributes(r).substr(2 * 16, 2));
    attrs.push_back(term->attributes(6).substr(2 * 33, 2));
  };
  term->pushKey(key::Esc);
  EXPECT_EQ(run({Value("*.TXT"), Value("/p")}), 0);
  EXPECT_EQ(sound->calls, std::vector<std::string>{""});  // no wave file here: the empty name
  const std::string rule(49, '\xC4');
  auto inside = [](const std::string& t) { return " \xB3" + t + "\xB3 \n"; };
  EXPECT_EQ(screen, std::string(53, ' ') + "\n" +
                        " \xDA" + text::centred("Sistema de Impressao Tavrense - TAVRO 5.04 XL", 49) + "\xBF \n" +
                        inside(std::string(17, ' ') + "   ALERTA!   " + std::string(19, ' ')) +
                        inside(text::centred("Voc\x88 est\xA0 rodando no modo STAND ALONE", 49)) +
                        inside(std::string(49, ' ')) +
                        inside(text::centred("O TAVRO ficar\xA0 imprimindo todos os arquivos", 49)) +
                        inside(text::centred("com a extensao *.TXT deste diret\xA2rio ", 49)) +
                        inside(text::centred("e ir\xA0 APAGA-LOS posteriormente!", 49)) +
                        " \xC0" + rule + "\xD9 \n" + std::string(53, ' ') + "\n");
  EXPECT_EQ(attrs, (std::vector<std::string>{"2F", "4E", "4E", "CE"}));
}

TEST_F(SpoolerTest, TheMenuAndTheCountdown) {
  struct Case {
    std::vector<Value> params;
    std::vector<int> keys;
    const char* row12;  // the menu's row, or "" when the screen was put back blank
    const char* row20;
  };
  const std::string blank(80, ' ');
  const Case cases[] = {
      // " CANCELA " and Esc put back the (blank) screen.
      {{Value("*.TXT")}, {key::Right, key::Enter}, "", ""},
      {{Value("*.TXT")}, {key::Esc}, "", ""},
      // Esc during the countdown leaves the screen as it is.
      {{Value("*.TXT"), Value("/s")}, {0, 0, key::Esc}, nullptr, "3 segundos para iniciar."},
      {{Value("/S")}, {key::Esc}, nullptr, "5 segundos para iniciar."},
  };
  for (const Case& c : cases) {
    // A 0 stands for a second of waiting with nothing pressed. Two of them before Esc bring the
    // countdown from 5 to 3.
    for (int k : c.keys) term->pushKey(k, k == 0 ? 1.0 : 0);
    EXPECT_EQ(run(c.params), 0);
    // "" asks for blank rows where the box stood; nullptr means the box must still be there.
    if (c.row12 && !*c.row12) {
      EXPECT_EQ(row(12), blank);
      EXPECT_EQ(row(7), blank);
    } else {
      EXPECT_NE(row(7).find("STAND ALONE"), std::string::npos);
    }
    // An empty row20 means that no countdown was drawn: columns 28 to 51 are then 24 spaces.
    EXPECT_EQ(rowText(20, 28, 51), c.row20[0] ? c.row20 : std::string(24, ' '));
    EXPECT_EQ(printed.size(), 0u);
    while (term->pendingKeys()) con().inkey(std::nullopt);
  }
}

TEST_F(SpoolerTest, APromptsFirstLetterChoosesIt) {
  // One letter is small and one capital, so case does not matter. After 'p' the queue is empty,
  // and the spooler ends with its thanks because no more keys will come; 'C' cancels and leaves
  // row 1 blank.
  for (int k : {'p', 'C'}) {
    term->pushKey(k);
    EXPECT_EQ(run({}), 0);
    EXPECT_EQ(rowText(1, 0, 56), k == 'p' ? kSpoolerThanks : std::string(57, ' '));
  }
}

TEST_F(SpoolerTest, MaskModePrintsSettledFilesAndDeletesThem) {
  write("A.TXT", "um\r\n");
  write("B.TTM", "nao\r\n");
  write(".oculto.txt", "x");
  term->pushKey(key::Enter);
  at(0.55, [&] { write("C.TXT", "tres\r\n"); });
  std::string screen10;
  double standAlone = 0;
  onPrint = [&](const std::string&) {
    screen10 = row(10);
    standAlone = vars::lookup("NSTDALN")->asNumber();
  };
  term->pushKey(key::Esc, 3.0);
  // The small-letter mask must still find A.TXT, while B.TTM and the hidden file stay. The nil
  // third parameter reaches the print as 4.
  EXPECT_EQ(run({Value("*.txt"), Value("/p"), Value(), Value("/12CPI")}), 0);
  EXPECT_EQ(printed, (std::vector<std::string>{"A.TXT|/P|4|/12CPI|NIL", "C.TXT|/P|4|/12CPI|NIL"}));
  // Taken once a second had passed with the file unchanged.
  ASSERT_EQ(times.size(), 2u);
  EXPECT_NEAR(times[0], 1.05, 0.01);  // the scan after the drop at 0.55 s
  // C.TXT is first seen at 0.55 s, so its full second is over at 1.55 s, one scan after A.TXT
  // went.
  EXPECT_NEAR(times[1], 1.55, 0.01);
  EXPECT_EQ(standAlone, 1);
  EXPECT_EQ(screen10, text::centred("Imprimindo arquivo: C.TXT", 80));
  EXPECT_EQ(listing(), ".oculto.txt\nB.TTM\n");
  // Esc at the poll: the thank-you line stands on row 1, the cursor shape is back.
  EXPECT_EQ(row(0), std::string(80, ' '));
  EXPECT_EQ(rowText(1, 0, 56), kSpoolerThanks);
  EXPECT_EQ(con().cursorShape(), 1);
}

TEST_F(SpoolerTest, AUtf8NameShowsItsCharacters) {
  const std::string name = "relat\xC3\xB3rio.txt";  // as Linux writes it
  for (bool script : {false, true}) {
    SetUp();
    write("lista.scr", kScript);
    write(name, "r\r\n");
    std::string shown;
    // The message stands on row 10 in mask mode, and on row 9 under a script box of two entries.
    onPrint = [&](const std::string&) { shown = row(script ? 9 : 10); };
    term->pushKey(key::Enter);
    term->pushKey(key::Esc, 3.0);
    EXPECT_EQ(run({Value(script ? "@lista.scr" : "*.txt")}), 0);
    // The two UTF-8 bytes C3 B3 become the single code page 850 byte A2. Script mode also
    // upper-cases the name, accent included, which gives E0.
    EXPECT_EQ(shown, text::centred(script ? "Imprimindo: RELAT\xE0RIO.TXT" : "Imprimindo arquivo: relat\xA2rio.txt", 80));
    TearDown();
  }
}

TEST_F(SpoolerTest, EscReadAfterAFileEndsAtOnce) {
  struct Case {
    const char* first;
    int thanksRow;  // mask mode writes at row 0, script mode with the line output
  };
  write("s.scr", "[ARQUIVOS:*.TXT][IMPRESSORA:PDF]");
  for (const Case& c : {Case{"*.TXT", 0}, Case{"@s.scr", 1}}) {
    printed.clear();
    write("A.TXT", "um\r\n");
    write("B.TXT", "dois\r\n");
    term->pushKey(key::Enter);
    term->pushKey(key::Esc, 1.05);  // read by the wait right after the first file
    EXPECT_EQ(run({Value(c.first)}), 0);
    // Both files are ready in the same scan, so B.TXT is left because the key is looked at between
    // files, not just between scans.
    EXPECT_EQ(printed.size(), 1u) << c.first;
    EXPECT_TRUE(fs::exists("B.TXT")) << c.first;
    EXPECT_FALSE(fs::exists("A.TXT")) << c.first;
    EXPECT_EQ(rowText(c.thanksRow, 0, 56), kSpoolerThanks) << c.first;
    // And it stays once the program has given the terminal back.
    EXPECT_EQ(term->leftLines().back(), kSpoolerThanks) << c.first;
    std::remove("B.TXT");
  }
}

TEST_F(SpoolerTest, EscInThePrinterChoiceDeletesTheFileAndEnds) {
  write("A.TXT", "um\r\n");
  write("B.TXT", "dois\r\n");
  // Cancelled still deletes A.TXT. The Esc is used up inside the print, so the spooler has to end
  // on the outcome and the key together, without finding the key in the queue itself.
  outcomes["A.TXT"] = PrintEnd::Cancelled;
  onPrint = [&](const std::string&) { con().inkey(0); };  // the chooser reads the Esc
  term->pushKey(key::Enter);
  term->pushKey(key::Esc, 5.0);  // no poll reaches it before the first file
  EXPECT_EQ(run({Value("*.TXT")}), 0);
  EXPECT_EQ(printedFiles(), std::vector<std::string>{"A.TXT"});
  EXPECT_EQ(listing(), "B.TXT\n");
  EXPECT_EQ(rowText(0, 0, 56), kSpoolerThanks);
}

TEST_F(SpoolerTest, TheSpoolerScreen) {
  write("lista.scr", kScript);
  std::vector<std::string> rows, attrs;
  bool cursorHidden = false;
  term->pushKey(key::Enter);
  // The screen is copied at a poll, while the spooler waits; after Esc it would show the farewell
  // instead.
  at(0.05, [&] {
    for (int r = 0; r <= 24; ++r) rows.push_back(row(r));
    for (int r : {0, 4, 5, 9, 24, 18}) attrs.push_back(term->attributes(r));
    cursorHidden = !term->cursorVisible();
  });
  term->pushKey(key::Esc, 0.05);
  EXPECT_EQ(run({Value("@lista.scr")}), 0);
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[0], text::centred("Sistema de Impressao Tavrense - TAVRO 5.04 XL", 80));
  // The box takes columns 2 to 75: two borders and 72 columns of text.
  EXPECT_EQ(rows[4].substr(2, 74),
            "\xDA" + text::centred("Arquivo de script: LISTA.SCR", 72) + "\xBF");
  EXPECT_EQ(rows[5].substr(2, 74), "\xB3    Imprimindo REL*.TXT na EPSON FX a 12CPI com [LS8] [PAISAGEM] SP2    \xB3");
  // The line is padded to the 72 inner columns: 4 spaces, 33 characters of text and 35 spaces.
  EXPECT_EQ(rows[6].substr(2, 74), "\xB3    Imprimindo *.TXT na PDF com - - -" + std::string(35, ' ') + "\xB3");
  // The waiting line moves down with the number of entries: row 9 for the two here, row 8 for a
  // script of one.
  EXPECT_EQ(rows[9], std::string(33, ' ') + "Aguardando" + std::string(37, ' '));
  EXPECT_EQ(rows[18], "Abra seu sistema em outra janela do MS-DOS, salve os relat\xA2rios em aquivo.      ");
  EXPECT_EQ(rows[19].substr(0, 36), "Aguardando arquivos para imprimir...");
  EXPECT_EQ(rows[24].substr(70), "[Esc] Sair");
  EXPECT_EQ(attrs[0].substr(0, 2), "1F");
  EXPECT_EQ(attrs[1].substr(2 * 3, 2), "2F");   // title W+/G
  EXPECT_EQ(attrs[2].substr(2 * 7, 2), "1B");   // entries BG+/B
  std::string waitingColour;
  for (int i = 0; i < 80; ++i) waitingColour += "4F";
  EXPECT_EQ(attrs[3], waitingColour);
  EXPECT_EQ(attrs[4].substr(2 * 70, 2), "1E");  // GR+/B
  EXPECT_EQ(attrs[5].substr(0, 2), "4E");  // the colour the confirmation left: GR+/R
  EXPECT_TRUE(cursorHidden);
}

TEST_F(SpoolerTest, ScriptModeTheEntryThatMatchesDecides) {
  write("lista.scr", kScript);
  write("REL.TXT", "r\r\n");
  write("REL1.TXT", "r1\r\n");
  write("OUTRO.TTM", "o\r\n");
  std::vector<std::string> marks, waiting;
  onPrint = [&](const std::string&) {
    marks.push_back(rowText(5, 4, 5) + rowText(6, 4, 5));
    waiting.push_back(row(9));
  };
  term->pushKey(key::Enter);
  term->pushKey(key::Esc, 3.0);
  EXPECT_EQ(run({Value("@lista.scr")}), 0);
  // A mask finds files by its wildcard, but an entry prints one only if the name holds the mask
  // without its stars. REL.TXT holds "REL.TXT" and goes to the first entry; REL1.TXT does not, but
  // it holds ".TXT" and goes to the second.
  EXPECT_EQ(printed, (std::vector<std::string>{"REL.TXT|/P:EPSON FX|4|/12CPI|[LS8] [PAISAGEM] SP2",
                                               "REL1.TXT|/P:PDF|4|/CPI|- - -"}));
  // The arrow stands beside the entry in use: row 5 for the first file, row 6 for the second. It
  // is wiped again after the print.
  EXPECT_EQ(marks, (std::vector<std::string>{"=>  ", "  =>"}));
  EXPECT_EQ(waiting[0], text::centred("Imprimindo: REL.TXT", 80));
  EXPECT_EQ(rowText(5, 4, 5), "  ");
  EXPECT_EQ(listing(), "OUTRO.TTM\nlista.scr\n");
  EXPECT_EQ(rowText(1, 0, 56), kSpoolerThanks);
}

TEST_F(SpoolerTest, ScriptModeEdges) {
  struct Case {
    std::string script;
    std::vector<std::string> files;
    std::vector<std::string> printed;
  };
  // Each case gives the script, the files dropped and the names expected in printing order.
  const Case cases[] = {
      // REL*.TXT alone lists REL1.TXT, whose name does not hold REL.TXT: never printed.
      {"[ARQUIVOS:REL*.TXT][IMPRESSORA:PDF]", {"REL1.TXT", "REL.TXT"}, {"REL.TXT"}},
      // Without ARQUIVOS the empty mask lists everything and matches nothing.
      {"[IMPRESSORA:PDF]\r\n", {"A.TXT"}, {}},
      // Two masks list the same file: it prints once.
      {"[ARQUIVOS:*.TXT][IMPRESSORA:PDF]\r\n[ARQUIVOS:A*.*][IMPRESSORA:PDF]", {"A.TXT", "A.TTM"},
       {"A.TXT", "A.TTM"}},
      {"[ARQUIVOS:*.TTM]\r\n[ARQUIVOS:*.TTM]", {"X.TTM"}, {"X.TTM"}},
  };
  for (const Case& c : cases) {
    printed.clear();
    write("s.scr", c.script);
    for (const std::string& f : c.files) write(f, "x\r\n");
    term->pushKey(key::Enter);
    term->pushKey(key::Esc, 2.0);
    EXPECT_EQ(run({Value("@s.scr")}), 0);
    EXPECT_EQ(printedFiles(), c.printed) << c.script;
    // Files that no entry prints are still there, such as REL1.TXT of the first case, and the next
    // case's masks would find them.
    for (const std::string& f : c.files) std::remove(f.c_str());
  }
}

TEST_F(SpoolerTest, TheWaitingLineCyclesItsDots) {
  write("s.scr", "[ARQUIVOS:*.TXT]");
  std::vector<std::string> seen;
  term->pushKey(key::Enter);
  // Each action is read by one poll, and each poll moves the line one step: none, one, two, three
  // dots, then none again. Columns 33 to 45 hold the word and room for three dots.
  for (int i = 0; i < 5; ++i) at(0.05, [&] { seen.push_back(rowText(8, 33, 45)); });
  term->pushKey(key::Esc, 0.05);
  run({Value("@s.scr")});
  EXPECT_EQ(seen, (std::vector<std::string>{"Aguardando   ", "Aguardando.  ", "Aguardando.. ", "Aguardando...",
                                            "Aguardando   "}));
}

TEST_F(SpoolerTest, AMissingScriptEndsAfterItsBox) {
  std::string box;
  term->pushKey(key::Enter);
  at(0, [] {});  // never reached
  term->pushKey(key::Enter);
  // A script that does not exist ends with code 0, unlike one that exists but is refused, which
  // gives 1 in the next test.
  EXPECT_EQ(run({Value("@falta.scr")}), 0);
  EXPECT_TRUE(printed.empty());
  EXPECT_EQ(term->pendingKeys(), 0u);
}

TEST_F(SpoolerTest, AScriptThatIsNoRegularFileOrTooLongIsRefused) {
  ASSERT_EQ(::mkfifo("fifo.scr", 0600), 0);
  // Were the FIFO opened for reading without O_NONBLOCK, this writer would release it.
  const pid_t writer = ::fork();
  if (writer == 0) {
    ::sleep(3);
    // Opening a FIFO for writing with O_NONBLOCK fails when nobody has it open for reading.
    // Success therefore means the spooler is stuck in its open, and the child reports that as exit
    // code 1.
    const int fd = ::open("fifo.scr", O_WRONLY | O_NONBLOCK);
    ::_exit(fd >= 0 ? 1 : 0);
  }
  std::filesystem::create_directory("pasta.scr");
  {
    std::ofstream big("grande.scr");
    big << "[ARQUIVOS:*.TXT]\r\n";
  }
  // Grows the file to one byte over 16 MiB without writing the data. Its first line stays a good
  // entry, so it is the length that gets it refused.
  ASSERT_EQ(::truncate("grande.scr", 16 * 1024 * 1024 + 1), 0);
  write("A.TXT", "x\r\n");
  for (const char* script : {"@fifo.scr", "@pasta.scr", "@grande.scr"}) {
    term->pushKey(key::Enter);
    term->pushKey(key::Enter);  // the box's "Ok"
    EXPECT_EQ(run({Value(script)}), 1) << script;
    EXPECT_TRUE(printed.empty()) << script;
    EXPECT_EQ(term->pendingKeys(), 0u) << script;
  }
  int status = -1;
  // Waits for the child, which sleeps for three real seconds, both to collect its verdict and to
  // leave no process behind.
  ASSERT_EQ(::waitpid(writer, &status, 0), writer);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the FIFO was opened for reading";
  EXPECT_TRUE(fs::exists("A.TXT"));
}

TEST_F(SpoolerTest, ScriptLinesEndedByLineFeedAloneEachGiveAnEntry) {
  write("s.scr", "[ARQUIVOS:A*.TXT][IMPRESSORA:PDF]\n[ARQUIVOS:B*.TXT][IMPRESSORA:capture]\n");
  write("A.TXT", "a\r\n");
  write("B.TXT", "b\r\n");
  term->pushKey(key::Enter);
  term->pushKey(key::Esc, 3.0);
  EXPECT_EQ(run({Value("@s.scr")}), 0);
  // Had the two lines been read as one entry, B.TXT would not have its own printer. The printer
  // name is upper-cased on the way, from "capture" to CAPTURE.
  EXPECT_EQ(printed, (std::vector<std::string>{"A.TXT|/P:PDF|4|/CPI|- - -", "B.TXT|/P:CAPTURE|4|/CPI|- - -"}));
}

TEST_F(SpoolerTest, AnEmptyScriptSpoolsItsOwnNameAsTheMask) {
  write("vazio.scr", "");
  write("@vazio.scr", "x\r\n");
  write("A.TXT", "x\r\n");
  term->pushKey(key::Enter);
  term->pushKey(key::Esc, 2.0);
  EXPECT_EQ(run({Value("@vazio.scr")}), 0);
  // With no entries to go by, the spooler runs in mask mode, and the parameter, '@' included, is
  // the mask. The rest are the defaults for a call with no more parameters: /P, 4 and /10CPI.
  EXPECT_EQ(printed, std::vector<std::string>{"@vazio.scr|/P|4|/10CPI|NIL"});
  EXPECT_EQ(row(5), std::string(80, ' '));  // no script box
}

TEST_F(SpoolerTest, AGrowingFileIsTakenOnceItStops) {
  write("A.TXT", "1");
  term->pushKey(key::Enter);
  // Appended every 0.6 s for 3 s, then left alone.
  for (int i = 0; i < 5; ++i) at(i ? 0.6 : 0.55, [&] { std::ofstream("A.TXT", std::ios::app) << "1"; });
  term->pushKey(key::Esc, 3.0);
  EXPECT_EQ(run({Value("*.TXT")}), 0);
  ASSERT_EQ(contents.size(), 1u);
  // The first "1" and five appended ones, all in a single print.
  EXPECT_EQ(contents[0], "111111");
  // The appends fall at 0.55, 1.15, 1.75, 2.35 and 2.95 s. Each starts the second of quiet again,
  // so the print cannot come before 3.95 s; 0.01 allows for rounding.
  EXPECT_GE(times[0], 2.95 + 1.0 - 0.01);
}

TEST_F(SpoolerTest, TwentyFilesAtOncePrintOnceInOrder) {
  write("s.scr", "[ARQUIVOS:*.TXT][IMPRESSORA:PDF]");
  std::vector<std::string> want;
  term->pushKey(key::Enter);
  // All twenty appear within one poll, so the next scan finds them together and they become ready
  // together.
  at(0.3, [&] {
    for (int i = 0; i < 20; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "R%02d.TXT", i);
      write(name, std::string(name) + "\r\n");
      want.push_back(name);
    }
  });
  term->pushKey(key::Esc, 5.0);
  EXPECT_EQ(run({Value("@s.scr")}), 0);
  EXPECT_EQ(printedFiles(), want);
  // Each file holds its own name, which shows that the bytes read belong to the name printed.
  for (std::size_t i = 0; i < contents.size(); ++i) EXPECT_EQ(contents[i], want[i] + "\r\n");
  EXPECT_EQ(listing(), "s.scr\n");
}

// The lock leaves the file's contents and times alone, so the file looks settled after a second;
// just the lock keeps it waiting until the child goes at 2 s.
TEST_F(SpoolerTest, AFileHeldByAnotherProcessWaits) {
  write("A.TXT", "x\r\n");
  auto holder = std::make_unique<fs::testing::ChildHolder>([] {
    int fd = ::open("A.TXT", O_RDONLY);
    return fd >= 0 && ::flock(fd, LOCK_EX) == 0;
  });
  ASSERT_TRUE(holder->held());
  term->pushKey(key::Enter);
  at(2.0, [&] { holder.reset(); });
  term->pushKey(key::Esc, 2.0);
  EXPECT_EQ(run({Value("*.TXT")}), 0);
  ASSERT_EQ(times.size(), 1u);
  EXPECT_GT(times[0], 2.0);
  EXPECT_EQ(listing(), "");
}

TEST_F(SpoolerTest, AFileRecordLockedByAnotherProcessWaits) {
  write("A.TXT", "x\r\n");
  ::chmod("A.TXT", 0666);
  // Record locks belong to a process and never conflict within it, so another process has to hold
  // this one. The zeroed start and length cover the whole file.
  auto holder = std::make_unique<fs::testing::ChildHolder>([] {
    int fd = ::open("A.TXT", O_RDWR);
    struct flock l {};
    l.l_type = F_WRLCK;
    l.l_whence = SEEK_SET;
    return fd >= 0 && ::fcntl(fd, F_SETLK, &l) == 0;
  });
  ASSERT_TRUE(holder->held());
  term->pushKey(key::Enter);
  term->pushKey(key::Esc, 2.0);
  // The holder lives until the test ends, so the lock outlasts the spooler's whole run and the
  // file is neither printed nor deleted.
  EXPECT_EQ(run({Value("*.TXT")}), 0);
  EXPECT_TRUE(printed.empty());
  EXPECT_EQ(listing(), "A.TXT\n");
}

TEST_F(SpoolerTest, WhatCouldNotPrintStaysUntilItChanges) {
  struct Case {
    PrintEnd outcome;
    bool kept;
    const char* why;
  };
  const Case cases[] = {
      {PrintEnd::Failed, true, "n\xC6o foi poss\xA1vel imprimir"},
      {PrintEnd::Unreadable, true, "n\xC6o foi poss\xA1vel ler"},
      {PrintEnd::Cancelled, false, ""},  // the user chose not to print: it goes
  };
  for (const Case& c : cases) {
    printed.clear();
    write("A.TXT", "x\r\n");
    outcomes["A.TXT"] = c.outcome;
    term->pushKey(key::Enter);
    std::string why, afterwards;
    // The first try comes after about a second. At 2 s its message is read and the fault lifted; a
    // kept file then settles again and prints before the second look at 4 s.
    at(2.0, [&] {
      why = row(22);
      outcomes.clear();
      // Opening for append would create the file again in the Cancelled case, where it has already
      // been deleted.
      if (c.kept) std::ofstream("A.TXT", std::ios::app) << "y\r\n";
    });
    at(2.0, [&] { afterwards = row(22); });
    term->pushKey(key::Esc, 0.1);
    EXPECT_EQ(run({Value("*.TXT")}), 0);
    // Printed once, then again only after it changed.
    EXPECT_EQ(printed.size(), c.kept ? 2u : 1u);
    // Row 22 gives the reason in brackets and then the name; it stays blank when the file was
    // deleted.
    EXPECT_EQ(why, c.kept ? text::centred("Mantido (" + std::string(c.why) + "): A.TXT", 80) : std::string(80, ' '));
    EXPECT_EQ(afterwards, std::string(80, ' ')) << "row 22 is cleared once the file prints";
    EXPECT_EQ(listing(), "");
  }
}

TEST_F(SpoolerTest, TheJobsOwnWordsGoToRow22AndNoBoxWaits) {
  write("A.TXT", "x\r\n");
  outcomes["A.TXT"] = PrintEnd::Failed;
  jobSays = "Falha ao iniciar documento.";
  term->pushKey(key::Enter);
  std::string why;
  at(2.0, [&] { why = row(22); });
  term->pushKey(key::Esc, 0.1);
  EXPECT_EQ(run({Value("*.TXT")}), 0);
  // What the job tells takes the place of the general reason for a failed print.
  EXPECT_EQ(why, text::centred("Mantido (Falha ao iniciar documento.): A.TXT", 80));
  ASSERT_FALSE(failsAlone.empty());
  EXPECT_TRUE(failsAlone[0]) << "a job that cannot go on ends alone, not the spooler";
  EXPECT_TRUE(std::filesystem::exists("A.TXT"));
}

TEST_F(SpoolerTest, AReadOnlyFilePrintsOncePerChange) {
  write("A.TXT", "x\r\n");
  ::chmod("A.TXT", 0444);
  term->pushKey(key::Enter);
  // The write bits are given back just for the append. Being read-only, the file is printed but
  // not deleted, so only this change may bring a second print.
  at(2.5, [&] {
    ::chmod("A.TXT", 0644);
    std::ofstream("A.TXT", std::ios::app) << "y\r\n";
    ::chmod("A.TXT", 0444);
  });
  term->pushKey(key::Esc, 2.5);
  EXPECT_EQ(run({Value("*.TXT")}), 0);
  EXPECT_EQ(contents, (std::vector<std::string>{"x\r\n", "x\r\ny\r\n"}));
  EXPECT_EQ(listing(), "A.TXT\n");
}

TEST_F(SpoolerTest, AFileWrittenWhilePrintingIsKeptAndPrintedAgain) {
  write("A.TXT", "x\r\n");
  onPrint = [&](const std::string&) {
    // The bytes of this print are already stored when onPrint runs, so size 1 means the first
    // print, and the second one adds nothing.
    if (contents.size() == 1) std::ofstream("A.TXT", std::ios::app) << "mais\r\n";
  };
  term->pushKey(key::Enter);
  term->pushKey(key::Esc, 4.0);
  EXPECT_EQ(run({Value("*.TXT")}), 0);
  EXPECT_EQ(contents, (std::vector<std::string>{"x\r\n", "x\r\nmais\r\n"}));
  EXPECT_EQ(listing(), "");
}

TEST_F(SpoolerTest, AChangeBeforeThePrintReadsItPrintsOnce) {
  // Measured against what the print read, not against the scan: the lines added
  // between the scan and the read are in the one print, and the file goes.
  write("A.TXT", "x\r\n");
  beforeRead = [&](const std::string&) {
    // Here the bytes are not stored yet, so the first print is the one with `contents` still
    // empty.
    if (contents.empty()) std::ofstream("A.TXT", std::ios::app) << "mais\r\n";
  };
  term->pushKey(key::Enter);
  term->pushKey(key::Esc, 4.0);
  EXPECT_EQ(run({Value("*.TXT")}), 0);
  EXPECT_EQ(contents, std::vector<std::string>{"x\r\nmais\r\n"});
  EXPECT_EQ(listing(), "");
}

TEST_F(SpoolerTest, NothingOutsideTheFolderIsPrintedThroughALink) {
  fs::testing::TempFolder outside;  // entered: the spooled folder is entered again below
  write("secret", "senha\r\n");
  const std::string secret = outside.path() + "/secret";
  std::filesystem::current_path(folder.path());
  write("s.scr", "[ARQUIVOS:*.TXT][IMPRESSORA:PDF]");
  ASSERT_EQ(::symlink(secret.c_str(), "PASSWD.TXT"), 0);  // there before the start
  write("A.TXT", "a\r\n");
  write("B.TXT", "b\r\n");
  // B.TXT is swapped for a link once the scan has found it ready, while A.TXT prints.
  onPrint = [&](const std::string& file) {
    if (file != "A.TXT") return;
    std::remove("B.TXT");
    // The swap comes after the scan, so a check made while listing is not enough: the link has to
    // be noticed when B.TXT is opened.
    ASSERT_EQ(::symlink(secret.c_str(), "B.TXT"), 0);
  };
  term->pushKey(key::Enter);
  term->pushKey(key::Esc, 3.0);
  EXPECT_EQ(run({Value("@s.scr")}), 0);
  EXPECT_EQ(printedFiles(), std::vector<std::string>{"A.TXT"});
  for (const std::string& c : contents) EXPECT_EQ(c.find("senha"), std::string::npos);
  // The link's target must be neither printed nor deleted.
  EXPECT_EQ(read(secret), "senha\r\n");
  EXPECT_EQ(listing(), "B.TXT\nPASSWD.TXT\ns.scr\n");  // the links stay as they were
}

TEST_F(SpoolerTest, AFileSwappedForAnotherAfterTheScanWaitsToSettle) {
  write("s.scr", "[ARQUIVOS:*.TXT][IMPRESSORA:PDF]");
  write("A.TXT", "a\r\n");
  write("B.TXT", "b\r\n");
  onPrint = [&](const std::string& file) {
    if (file != "A.TXT") return;
    write("novo", "outro\r\n");
    // The rename puts a different file under a name already found ready. "novo" itself does not
    // match *.TXT, so it is not spooled under that name.
    std::rename("novo", "B.TXT");
  };
  term->pushKey(key::Enter);
  term->pushKey(key::Esc, 4.0);
  EXPECT_EQ(run({Value("@s.scr")}), 0);
  // The new B.TXT printed on its own, once it had settled; the old one never did.
  EXPECT_EQ(contents, (std::vector<std::string>{"a\r\n", "outro\r\n"}));
  ASSERT_EQ(times.size(), 2u);
  // Both old files were ready in the same scan, so a gap of over a second shows that the new B.TXT
  // began its own wait.
  EXPECT_GT(times[1] - times[0], 1.0);
}

TEST_F(SpoolerTest, ItsOwnScriptIsNeverTaken) {
  struct Case {
    const char* mask;
    std::vector<std::string> printed;
  };
  // Both masks cover lista.scr, so it is left out for being the script in use, not for failing to
  // match.
  for (const Case& c : {Case{"*.*", {"REL.TXT"}}, Case{"*.SCR", {}}}) {
    write("lista.scr", std::string("[ARQUIVOS:") + c.mask + "][IMPRESSORA:PDF]\r\n");
    write("REL.TXT", "r\r\n");
    printed.clear();
    term->pushKey(key::Enter);
    term->pushKey(key::Esc, 3.0);
    EXPECT_EQ(run({Value("@lista.scr")}), 0);
    EXPECT_EQ(printedFiles(), c.printed) << c.mask;
    EXPECT_TRUE(fs::exists("lista.scr")) << c.mask;
    std::remove("REL.TXT");
  }
}

TEST_F(SpoolerTest, AFileHeldOpenForWritingWaits) {
  // A writer that pauses longer than the settling second, its report still open.
  write("A.TXT", "parte 1\r\n");
  auto writer = std::make_unique<fs::testing::ChildHolder>([] { return ::open("A.TXT", O_WRONLY | O_APPEND) >= 0; });
  ASSERT_TRUE(writer->held());
  term->pushKey(key::Enter);
  at(1.5, [&] { std::ofstream("A.TXT", std::ios::app) << "parte 2\r\n"; });
  // This falls at 4.5 s, three seconds after the last append. The file has long been quiet by
  // then, and just the child's open descriptor holds it back.
  at(3.0, [&] {
    std::ofstream("A.TXT", std::ios::app) << "parte 3\r\n";
    writer.reset();
  });
  term->pushKey(key::Esc, 3.0);
  EXPECT_EQ(run({Value("*.TXT")}), 0);
  EXPECT_EQ(contents, std::vector<std::string>{"parte 1\r\nparte 2\r\nparte 3\r\n"});
  EXPECT_EQ(listing(), "");
}

TEST_F(SpoolerTest, ALongScriptRunsOffTheScreen) {
  std::string script;
  // The 21 entries start on row 5, so the last would stand on row 25, below the screen's last row,
  // 24. E20.TXT belongs to that one and must still print.
  for (int i = 0; i < 21; ++i) script += "[ARQUIVOS:E" + std::to_string(i) + ".TXT][IMPRESSORA:" + std::string(45, 'P') + "]\r\n";
  write("s.scr", script);
  write("E20.TXT", "x\r\n");
  term->pushKey(key::Enter);
  std::string edge;
  at(0.05, [&] { edge = rowText(5, 74, 79); });
  term->pushKey(key::Esc, 2.0);
  EXPECT_EQ(run({Value("@s.scr")}), 0);
  EXPECT_EQ(printedFiles(), std::vector<std::string>{"E20.TXT"});
  // The box's lines run over its right border to the screen's edge.
  EXPECT_EQ(edge, "com - ");
}

TEST_F(SpoolerTest, TheDateEpochMovesFrom1900) {
  for (int epoch : {1900, 1950}) {
    dates::setEpoch(epoch);
    term->pushKey(key::Esc);
    run({});
    // An epoch of 1900 becomes 1980; one set to something else, here 1950, is left as it is.
    EXPECT_EQ(dates::epoch(), epoch == 1900 ? 1980 : 1950);
  }
}

TEST_F(SpoolerTest, EndOfInputEndsTheSpooler) {
  write("A.TXT", "x\r\n");
  EXPECT_EQ(run({Value("/S")}), 0);  // the countdown, one scan, then no key will come
  // A single scan can only note the file; it would take a later one to find it unchanged for a
  // second.
  EXPECT_TRUE(printed.empty());
  EXPECT_EQ(listing(), "A.TXT\n");
}

}  // namespace
}  // namespace tavro::frontend
