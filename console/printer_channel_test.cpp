/*
 * Checks the printer channel by the exact bytes it leaves in a file, and the mapping of names to
 * devices and paths. The fixture gives each test a fresh folder and a closed channel, and most
 * tests close the channel before reading the file, because its output is buffered. The last two
 * tests go through setPrinterFile instead, with a key or a scripted presenter answering the error
 * box.
 */
#include "console/printer_channel.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "console/console.h"
#include "platform/fs/testing/fixture.h"
#include "runtime/testing/fixture.h"

namespace tavro::console {
namespace {

// Binary mode keeps CR and LF as written. A missing file reads as the empty string, just like an
// empty one.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class PrinterChannelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The environment belongs to the whole process, so a value left by the shell or by another
    // test would change where LPT names lead.
    for (const char* v : {"TAVRO_LPT1", "TAVRO_LPT2", "TAVRO_LPT3"}) ::unsetenv(v);
  }
  fs::testing::TempFolder folder;
  // Declared after the folder and so destroyed first: the file is closed before the folder goes.
  PrinterChannel channel;
};

TEST_F(PrinterChannelTest, PositionedWritesFollowTheReportFileRules) {
  // The counters after the steps are (0,1), (2,4), (2,2), (2,6), (1,1), (1,1) and (3,2). The last
  // text is empty, yet its movement is still written.
  struct Step { int row, col; const char* text; } steps[] = {
      {0, 0, "A"}, {2, 3, "B"}, {2, 1, "C"}, {2, 5, "D"}, {1, 0, "E"}, {1, 0, "F"}, {3, 2, ""},
  };
  ASSERT_TRUE(channel.setFile("rep.txt"));
  for (const Step& s : steps) ASSERT_TRUE(channel.writeAt(s.row, s.col, s.text));
  EXPECT_EQ(channel.row(), 3);
  EXPECT_EQ(channel.col(), 2);
  channel.close();
  EXPECT_EQ(slurp("rep.txt"),
            "A"
            "\r\n\r\n   B"   // down two rows, blanks to column 3
            "\r C"           // an earlier column: bare CR
            "   D"           // a later one: blanks only
            "\f\r\r\nE"      // a smaller row: new page, CR LF per row from row 0
            "\rF"
            "\r\n\r\n  ");
}

TEST_F(PrinterChannelTest, CountersEjectAndLineOutput) {
  ASSERT_TRUE(channel.setFile("rep.txt"));
  EXPECT_TRUE(channel.writeAt(0, 4, "abc"));
  EXPECT_EQ(channel.col(), 7);
  // The file stands on row 0, but with the counter at 5 the move to row 6 sends a single CR LF.
  channel.setCounters(5, 0);  // writes nothing
  EXPECT_TRUE(channel.writeAt(6, 0, "X"));
  EXPECT_TRUE(channel.eject());
  EXPECT_EQ(channel.row(), 0);
  EXPECT_EQ(channel.col(), 0);
  EXPECT_TRUE(channel.lineOut("1 2"));
  EXPECT_EQ(channel.row(), 1);
  EXPECT_EQ(channel.col(), 3);
  EXPECT_TRUE(channel.writeAt(1, 0, "Y"));
  channel.close();
  EXPECT_EQ(slurp("rep.txt"), "    abc\r\nX\f\r\r\n1 2\rY");
}

// The text holds NUL, CR, LF and form feed, so it must pass by length and untranslated. At (0, 0)
// no movement bytes come before it.
TEST_F(PrinterChannelTest, BytesAreWrittenExactly) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  ASSERT_TRUE(channel.setFile("raw.bin"));
  EXPECT_TRUE(channel.writeAt(0, 0, all));
  channel.close();
  EXPECT_EQ(slurp("raw.bin"), all);
}

// "LPT4", "COM0" and "LPT12" miss the device patterns by range or length and become ordinary files
// with ".prn" added.
TEST_F(PrinterChannelTest, NamesAndDevices) {
  struct Case { const char* name; const char* path; bool device; } cases[] = {
      {"REL", "REL.prn", false},        {"rel.txt", "rel.txt", false},
      {"out\\sub\\REL", "out/sub/REL.prn", false},
      {"a.b\\c", "a.b/c.prn", false},   {"REL.", "REL.", false},
      {"NUL", "/dev/null", true},       {"nul", "/dev/null", true},
      {"LPT1", "/dev/lp0", true},       {"lpt3:", "/dev/lp2", true},
      {"PRN", "/dev/lp0", true},        {"COM1", "/dev/ttyS0", true},
      {"COM9", "/dev/ttyS8", true},     {"CON", "/dev/tty", true},
      {"LPT4", "LPT4.prn", false},      {"COM0", "COM0.prn", false},
      {"LPT12", "LPT12.prn", false},
  };
  for (const Case& c : cases) {
    PrinterTarget t = resolvePrinterFile(c.name);
    EXPECT_EQ(t.path, c.path) << c.name;
    EXPECT_EQ(t.device, c.device) << c.name;
  }
  ::setenv("TAVRO_LPT2", "/some/where", 1);
  EXPECT_EQ(resolvePrinterFile("LPT2").path, "/some/where");
  EXPECT_FALSE(resolvePrinterFile("LPT2").device);
}

TEST_F(PrinterChannelTest, NewNameClosesTheOldAndEmptiesTheNew) {
  ASSERT_TRUE(channel.setFile("one"));
  EXPECT_TRUE(channel.writeAt(0, 0, "first"));
  {
    std::ofstream("two.prn") << "old contents";
  }
  ASSERT_TRUE(channel.setFile("TWO"));  // an existing file of another case is found
  // The first text is on disk although nobody closed the channel by hand: setFile closed it.
  EXPECT_EQ(slurp("one.prn"), "first");
  EXPECT_EQ(slurp("two.prn"), "");
  EXPECT_EQ(channel.name(), "TWO");
  EXPECT_FALSE(std::filesystem::exists("TWO.prn"));
}

TEST_F(PrinterChannelTest, LptGoesToTheConfiguredPath) {
  std::string target = folder.path() + "/port";
  ::setenv("TAVRO_LPT1", target.c_str(), 1);
  ASSERT_TRUE(channel.setFile(""));  // only names the default
  EXPECT_EQ(channel.name(), "LPT1");
  EXPECT_FALSE(channel.isOpen());
  EXPECT_TRUE(channel.lineOut("line"));  // opened on the first write
  channel.close();
  EXPECT_EQ(slurp(target), "\r\nline");
}

TEST_F(PrinterChannelTest, OpenFailuresAreErrorsAndCreateNothing) {
  // Where the device exists, a write could succeed and reach a real printer, so that part runs
  // only without it.
  bool hadLp0 = std::filesystem::exists("/dev/lp0");
  Status missing = channel.setFile("missing/folder/x.txt");
  ASSERT_FALSE(missing);
  EXPECT_FALSE(missing.error().message().empty());
  EXPECT_EQ(channel.name(), "LPT1");
  EXPECT_FALSE(channel.isOpen());
  // Naming the default opens nothing, so the failure can only show at the first write. Both writes
  // below fail because each one tries the open again.
  ASSERT_TRUE(channel.setFile(""));
  if (!hadLp0) {
    EXPECT_FALSE(channel.writeAt(0, 0, "x"));
    Status line = channel.lineOut("x");
    ASSERT_FALSE(line);
    EXPECT_NE(line.error().message().find("/dev/lp0"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists("/dev/lp0"));
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));  // no file called LPT1
}

TEST_F(PrinterChannelTest, AWriteThatFailedFailsTheFlushToo) {
  // The device takes nothing: bytes lost by a write nobody checked must not pass at the end.
  ::setenv("TAVRO_LPT1", "/dev/full", 1);
  ASSERT_TRUE(channel.setFile("LPT1"));
  // One mebibyte is far more than the stdio buffer holds, so the write itself meets the full
  // device instead of leaving the error to the flush.
  Status big = channel.writeAt(0, 0, std::string(1 << 20, 'x'));
  ASSERT_FALSE(big);
  Status flushed = channel.flush();
  ASSERT_FALSE(flushed);
  EXPECT_EQ(flushed.error().code, ENOSPC);
  EXPECT_EQ(flushed.error().path, "/dev/full");
  ASSERT_TRUE(channel.setFile(""));  // a new file starts clean
  EXPECT_TRUE(channel.flush());
}

}  // namespace
}  // namespace tavro::console

namespace tavro::console {
namespace {

TEST(PrinterFileTest, OpenFailureGoesToTheErrorHandler) {
  fs::testing::TempFolder folder;
  terminal::HeadlessTerminal& term = installHeadless();
  term.pushKeys({'d'});  // Default
  EXPECT_FALSE(setPrinterFile("no/such/folder/rep.txt"));
  EXPECT_EQ(current().printer().name(), "LPT1");
  // No key left over means that the box took the 'd'.
  EXPECT_EQ(term.pendingKeys(), 0u);
  EXPECT_TRUE(setPrinterFile("rep.txt"));
  EXPECT_TRUE(std::filesystem::exists("rep.txt"));
  // The channel belongs to the console, not to this test, so it is closed before the folder goes.
  current().printer().close();
}

// The box names the file that could not be made and the system's code, each once.
TEST(PrinterFileTest, TheBoxNamesTheFileAndTheSystemsCode) {
  fs::testing::TempFolder folder;
  tavro::testing::ScriptedPresenter presenter({3});  // Default
  ErrorPresenter* before = setErrorPresenter(&presenter);
  EXPECT_FALSE(setPrinterFile("no/such/folder/rep.txt"));
  // Put back before the checks, since an ASSERT that fails leaves the test at once and the
  // presenter is a local object.
  setErrorPresenter(before);
  ASSERT_EQ(presenter.shown.size(), 1u);
  // The expected path is resolved by the same function that the channel uses, so the check holds
  // whatever form the mapping gives it.
  const std::string path = resolvePrinterFile("no/such/folder/rep.txt").path;
  EXPECT_EQ(presenter.shown[0],
            (std::vector<std::string>{"Error TERM/2013  Erro de cria\x87\xC6o: " + path,
                                      "(DOS Error " + std::to_string(ENOENT) + ")"}));
  EXPECT_EQ(presenter.offered[0], (std::vector<std::string>{"Quit", "Retry", "Default"}));
}

}  // namespace
}  // namespace tavro::console
