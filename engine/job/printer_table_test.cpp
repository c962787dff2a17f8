/*
 * Checks the printer lookup, the opening of the table and the port rule on real files in the
 * current folder. Error dialogs are answered by a scripted presenter, and child holders stand for
 * other programs that have the table open. Several tests start from a known work area or variable
 * value, so that a missing restore or a stray assignment shows up.
 */
#include "engine/job/printer_table.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "console/scratch_number.h"
#include "engine/job/testing/printers.h"
#include "platform/fs/files.h"
#include "runtime/program.h"
#include "runtime/variables.h"

namespace tavro {
namespace {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;
using testing::PrinterRecord;

class PrinterTable : public testing::PrinterTest {};

TEST_F(PrinterTable, LookupTakesTheFirstRecordTheNameBegins) {
  testing::writePrinterTable({{"EPSON LX-300+", "EPSON", "ESC/P"},
                              {"Epson LX-300", "EPSON", "ESC/P"},
                              {"HP DESKJET", "HP", "PCL"},
                              {"HP DESKJET 2", "HP", "PCL"}});
  ASSERT_TRUE(selectPrinterTable());
  struct Case {
    std::string name;
    int recno;  // 0: no match
  } cases[] = {
      {"EPSON LX-300", 1},           // "+" after the name still begins with it
      {"Epson LX-300", 2},           // letter case counts
      {"EPSON LX-300 (Copy 2)", 0},  // the full name is compared
      {"HP DESKJET", 3},             // the first in table order wins
      {"HP  DESKJET", 0},            // blanks inside count
      {"", 1},
      {"HP DESKJET 2    X", 0},      // longer than the field
  };
  // findPrinter moves the record pointer of this same table, so recno after a call tells which
  // record matched. It is compared for hits alone, since a miss leaves the pointer wherever the
  // search ended.
  dbf::Table* prn = workAreas().table("PRN");
  for (const Case& c : cases) {
    EXPECT_EQ(findPrinter(c.name), c.recno != 0) << c.name;
    if (c.recno) {
      EXPECT_EQ(prn->recno(), static_cast<std::uint32_t>(c.recno)) << c.name;
    }
  }
}

TEST_F(PrinterTable, LookupNameIsTheTextBeforeTheParenthesis) {
  EXPECT_EQ(printerLookupName("EPSON LX-300 (Copy 2)"), "EPSON LX-300");
  // Blanks are trimmed on both sides once the name is cut. The two cases below are not cut, so
  // they come back exactly as given, trailing blank included.
  EXPECT_EQ(printerLookupName("  EPSON (x)"), "EPSON");
  EXPECT_EQ(printerLookupName("(Copy 2) EPSON"), "(Copy 2) EPSON");
  EXPECT_EQ(printerLookupName("EPSON LX-300 "), "EPSON LX-300 ");
}

TEST_F(PrinterTable, OpensSharedOnceAndKeepsTheCallersArea) {
  testing::writePrinterTable({{"EPSON", "EPSON", "ESC/P"}});
  dbf::WorkAreas& areas = workAreas();
  // Area 3 is selected so that a return to it can be told from staying in PRN's own area.
  areas.select(3);
  {
    KeepWorkArea keep;
    ASSERT_TRUE(selectPrinterTable());
    EXPECT_EQ(areas.alias(), "PRN");
  }
  EXPECT_EQ(areas.current(), 3);
  int area = areas.areaOf("PRN");
  ASSERT_TRUE(selectPrinterTable());
  EXPECT_EQ(areas.current(), area);  // reused, not reopened
  // Shared: another program may open it too.
  fs::testing::ChildHolder other([] {
    dbf::Table t;
    return t.open("PRINTER.DBF", dbf::OpenMode::Shared).ok();
  });
  // Checked while this process still has the table open, which an exclusive open would not allow.
  EXPECT_TRUE(other.held());
}

TEST_F(PrinterTable, TableHeldExclusivelyElsewhereFailsSilently) {
  testing::writePrinterTable({{"EPSON", "EPSON", "ESC/P"}});
  fs::testing::ChildHolder holder([] {
    // Static, so that the table stays open after the lambda returns; a local one would be
    // destroyed there and the exclusive hold would be gone before the test could meet it.
    static dbf::Table t;
    return t.open("PRINTER.DBF", dbf::OpenMode::Exclusive).ok();
  });
  ASSERT_TRUE(holder.held());
  workAreas().select(2);
  EXPECT_FALSE(selectPrinterTable());
  EXPECT_TRUE(networkError());
  EXPECT_TRUE(presenter.shown.empty());
  EXPECT_EQ(workAreas().current(), 2);
  // The file does exist, so this false comes from the failed open and not from the existence test.
  EXPECT_FALSE(chooseTextPrinter("EPSON", "LPT1", "EPSON"));
}

TEST_F(PrinterTable, CorruptTableGoesToTheErrorHandler) {
  // Content that is not a table fails without a sharing violation, and so takes the path that
  // throws to the handler.
  ASSERT_TRUE(fs::writeFile("PRINTER.DBF", "not a table at all"));
  // Choice 3 is the third button offered, after Quit and Retry.
  presenter = testing::ScriptedPresenter({3});  // Default
  workAreas().select(1);
  EXPECT_FALSE(selectPrinterTable());
  ASSERT_EQ(presenter.shown.size(), 1u);
  EXPECT_THAT(presenter.offered[0], ElementsAre("Quit", "Retry", "Default"));
  EXPECT_EQ(workAreas().current(), 1);
  // Area 0 means that the alias is open nowhere: the failed open left no PRN behind.
  EXPECT_EQ(workAreas().areaOf("PRN"), 0);
}

TEST_F(PrinterTable, PortRule) {
  struct Case {
    std::string port;
    bool spools;
  } cases[] = {{"LPT1", false}, {"LPT1:", false}, {"USB001", true}, {"lpt1", true},
               {"FILE", true}};
  for (const Case& c : cases) {
    // Set anew in each round, so that a receiver left by an earlier spooling case cannot pass for
    // one assigned in this round.
    vars::assign("NOMEXXX", "before");
    std::string file = applyPortRule(c.port, "Laser");
    if (c.spools) {
      EXPECT_THAT(file, MatchesRegex("USB[1-9][0-9]*\\.TTM")) << c.port;
      EXPECT_EQ(fs::readFile(file, 100).value(), "") << c.port;  // there, and empty
      EXPECT_EQ(vars::lookup("NOMEXXX")->asText(), "Laser") << c.port;
    } else {
      EXPECT_EQ(file, c.port) << c.port;
      EXPECT_TRUE(fs::isFile(lpt1)) << "the port itself was opened";
      EXPECT_EQ(vars::lookup("NOMEXXX")->asText(), "before") << c.port;
    }
  }
  // USB001, lpt1 and FILE spool, one file each; the two upper-case LPT ports add none.
  EXPECT_EQ(spoolFiles().size(), 3u);
  EXPECT_FALSE(fs::exists("LPT1")) << "a port is never a file of the current folder";
  EXPECT_FALSE(fs::exists("LPT1.prn"));
}

TEST_F(PrinterTable, SpoolFileNeverEmptiesAnExistingFile) {
  // The next number RAN would draw names a file that is already there.
  double seed = randomSeed();
  // Drawn once to learn the number, then the seed is put back, the repeat is proved, and the seed
  // is put back again. createSpoolFile therefore draws the taken number first and has to go on to
  // another.
  double next = RAN(99999);
  randomSeed() = seed;
  ASSERT_EQ(RAN(99999), next) << "the draw repeats from the same seed";
  randomSeed() = seed;
  std::string taken = "USB" + std::to_string(static_cast<long>(next)) + ".TTM";
  ASSERT_TRUE(fs::writeFile(taken, "someone else's job"));
  std::string spool = createSpoolFile();
  EXPECT_NE(spool, taken);
  EXPECT_EQ(fs::readFile(taken, 100).value(), "someone else's job");
  EXPECT_EQ(fs::readFile(spool, 100).value(), "");
}

TEST_F(PrinterTable, SpoolFileGoesIntoTheScratchFolder) {
  ASSERT_TRUE(fs::makeDirectory("SUB"));
  vars::assign("XTEMP", "SUB\\");
  std::string file = applyPortRule("USB001", "Laser");
  // The four backslashes in the source are one literal backslash to the pattern: the prefix is
  // joined to the name exactly as XTEMP holds it.
  EXPECT_THAT(file, MatchesRegex("SUB\\\\USB[0-9]+\\.TTM"));
  EXPECT_EQ(spoolFiles("SUB/").size(), 1u);
  EXPECT_TRUE(console::current().printer().isOpen());
}

TEST_F(PrinterTable, SpoolFileThatCannotBeMadeIsReported) {
  // The folder does not exist, so no drawn number can succeed and the failure reaches the handler.
  vars::assign("XTEMP", "MISSING\\");
  presenter = testing::ScriptedPresenter({3});  // Default
  std::string file = applyPortRule("USB001", "Laser");
  ASSERT_EQ(presenter.shown.size(), 1u);
  // Default gives an empty spool name, applyPortRule then sets an empty printer file, and the
  // channel answers with LPT1 without having it open.
  EXPECT_EQ(file, "LPT1");  // nothing goes on into an earlier printer file
  EXPECT_FALSE(console::current().printer().isOpen());
}

}  // namespace
}  // namespace tavro
