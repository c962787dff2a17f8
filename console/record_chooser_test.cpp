/*
 * Drives the record chooser, its scroll bar and its skip action on a headless console, then checks
 * the characters and attributes on the screen and the table's record pointer. Keys are queued
 * before the call, since the chooser returns only when one of them ends it. Values that exist only
 * during the choice are caught by a hot key bound to 'x'. The tables hold R1, R2 and so on, so a
 * row's text tells its record.
 */
#include "console/record_chooser.h"

#include <gtest/gtest.h>

#include "console/colour.h"
#include "console/keys.h"
#include "console/testing/fixture.h"
#include "platform/dbf/table.h"
#include "platform/fs/testing/fixture.h"
#include "runtime/tables.h"
#include "runtime/variables.h"

namespace tavro {
namespace {

class RecordChooser : public console::HeadlessTest {
 protected:
  // Variables and work areas are shared by the whole process, so both are cleared before each
  // test.
  void SetUp() override {
    HeadlessTest::SetUp();
    vars::clearAll();
    (void)workAreas().closeAll();
  }
  // Runs before the fixture's members are destroyed, so the table is closed while its folder still
  // exists.
  void TearDown() override { (void)workAreas().closeAll(); }
  // A table of n records NAME = "R1".."Rn", open and current.
  dbf::Table& table(int n) {
    EXPECT_TRUE(dbf::Table::create("T.DBF", {{"NAME", dbf::FieldType::Character, 10}}));
    {
      // Filled under exclusive use in a block of its own, so that this object is gone before the
      // table is opened again as shared.
      dbf::Table t;
      EXPECT_TRUE(t.open("T.DBF", dbf::OpenMode::Exclusive));
      for (int i = 1; i <= n; ++i) {
        EXPECT_TRUE(t.appendBlank());
        EXPECT_TRUE(t.replace(0, "R" + std::to_string(i)));
      }
    }
    EXPECT_TRUE(workAreas().useNew("T.DBF", "T", dbf::OpenMode::Shared));
    return *workAreas().table();
  }
  fs::testing::TempFolder folder;
};

// The printer chooser's geometry: the bar in column 64 from row 11 to row 17.
TEST_F(RecordChooser, ScrollBarThumbRows) {
  dbf::Table& t = table(10);
  // A record in the middle keeps bof and eof out of the way, so the thumb follows the position
  // alone.
  ASSERT_TRUE(t.goTo(5));
  struct Case {
    double position, total;
    int thumb;
  } cases[] = {{5, 10, 14}, {1, 10, 12}, {10, 10, 16}, {2, 10, 13}, {12, 10, 16}, {0, 10, 12}};
  // The thumb has offsets 0 to 4 below row 12. Position 2 of 10 gives 0.8, rounded to 1, so row
  // 13; 12 of 10 is held at row 16 and 0 at row 12.
  for (const Case& c : cases) {
    ROLAGEM(11, 10, 17, 64, 1, c.position, c.total, true);
    EXPECT_EQ(ch(c.thumb, 64), 0xB2) << c.position;
    EXPECT_EQ(at(c.thumb, 64), console::pairAttribute("N+*/W"));
    EXPECT_EQ(vars::lookup("YPOS")->asNumber(), c.thumb);
    for (int r = 12; r <= 16; ++r)
      if (r != c.thumb) {
        EXPECT_EQ(ch(r, 64), ' ');
        EXPECT_EQ(at(r, 64), console::pairAttribute("W*/N"));
      }
  }
  EXPECT_EQ(ch(11, 64), 30);
  EXPECT_EQ(ch(17, 64), 31);
  EXPECT_EQ(at(11, 64), console::pairAttribute("N*/W"));
  EXPECT_EQ(at(17, 64), console::pairAttribute("N*/W"));
}

TEST_F(RecordChooser, ScrollBarFollowsTheTableEnds) {
  dbf::Table& t = table(10);
  ASSERT_TRUE(t.goTop());
  ASSERT_TRUE(t.skip(-1));  // beginning-of-file
  // Position 5 of 10 alone would give row 14, so rows 12 and 16 here can only come from the
  // table's own state.
  ROLAGEM(11, 10, 17, 64, 1, 5, 10, true);
  EXPECT_EQ(ch(12, 64), 0xB2);
  ASSERT_TRUE(t.goBottom());
  ASSERT_TRUE(t.skip(1));  // end-of-file
  ROLAGEM(11, 10, 17, 64, 1, 5, 10, true);
  EXPECT_EQ(ch(16, 64), 0xB2);
  ROLAGEM(11, 10, 17, 64, 1, 5, 10, false);
  EXPECT_EQ(ch(16, 64), 0xB2) << "the table flag has no effect: the table's end still counts";
}

TEST_F(RecordChooser, NoScrollBarForAShortTable) {
  table(6);
  // A value that no thumb row could have, to show that YPOS is left alone when no bar is drawn.
  vars::assign("YPOS", 99);
  con().setCursor(3, 4);
  ROLAGEM(11, 10, 17, 64, 1, 1, 6, true);
  for (int r = 11; r <= 17; ++r) EXPECT_EQ(ch(r, 64), ' ');
  EXPECT_EQ(vars::lookup("YPOS")->asNumber(), 99);
  ROLAGEM(11, 10, 17, 64, 1, 1, 7, true);
  EXPECT_EQ(ch(12, 64), 0xB2) << "seven records show the bar";
  EXPECT_EQ(con().row(), 3);
  EXPECT_EQ(con().col(), 4);
}

TEST_F(RecordChooser, SkipStaysInsideTheTable) {
  dbf::Table& t = table(5);
  struct Case {
    unsigned start;
    long count, moved;
    // Start 6 is the end-of-file position of five records; a skip down from there leaves the
    // pointer where it is instead of bringing it back to record 5.
    unsigned end;
  } cases[] = {{2, -3, -1, 1}, {1, -1, 0, 1}, {4, 3, 1, 5}, {5, 1, 0, 5},
               {1, 2, 2, 3},   {3, 0, 0, 3},  {6, 1, 0, 6}};
  for (const Case& c : cases) {
    ASSERT_TRUE(t.goTo(c.start));
    // Deliberately no record number: the position has to change by the records moved, whatever it
    // started from.
    double position = 10;
    EXPECT_EQ(SKIPTB(c.count, position), c.moved) << c.start << " " << c.count;
    EXPECT_EQ(position, 10 + c.moved);
    EXPECT_EQ(t.recno(), c.end) << c.start << " " << c.count;
  }
}

TEST_F(RecordChooser, SkipOnAnEmptyTableMovesNothing) {
  table(0);
  double position = 1;
  for (long n : {1L, -1L, 0L, 5L}) EXPECT_EQ(SKIPTB(n, position), 0);
  EXPECT_EQ(position, 1);
}

class Dbchoice : public RecordChooser {
 protected:
  int choose() {
    return DBCHOICE(10, 10, 18, 65, "ESCOLHA:", {}, {}, Value::array({"NOME"}),
                    Value::array({"T->NAME"}), Value::array({"@!"}));
  }
  // The attribute of the chooser's first data cell on a row.
  unsigned char rowAttr(int r) { return at(r, 12); }
};

TEST_F(Dbchoice, ScreenAndPointerAfterMoves) {
  dbf::Table& t = table(10);
  ASSERT_TRUE(t.goTo(5));
  std::vector<double> seen;
  // Runs inside the key wait, while the chooser's private variables still exist. Element 2 of
  // AJANELA is the window's bottom row, 18.
  con().setKey('x', [&](const std::string&, int) {
    seen.push_back(vars::lookup("NELEMENT")->asNumber());
    seen.push_back((*vars::lookup("AJANELA")->asArray())[2].asNumber());
  });
  term->pushKeys({key::Down, key::Down, 'x', key::Enter});
  EXPECT_EQ(choose(), key::Enter);
  EXPECT_EQ(t.recno(), 7u);
  EXPECT_EQ(seen, (std::vector<double>{3, 18}));
  EXPECT_FALSE(vars::exists("NELEMENT")) << "the counter ends with the chooser";
  EXPECT_EQ(con().colour().substr(0, 5), "GR+/R");
  EXPECT_EQ(ch(10, 10), 0xDA);
  EXPECT_EQ(rowText(11, 12, 15), "NOME");
  EXPECT_EQ(rowText(12, 12, 13), "R5") << "the record current at the call comes first";
  // Row 11 holds the heading, so rows 12 to 17 show six records, R5 to R10.
  EXPECT_EQ(rowText(17, 12, 14), "R10");
  unsigned char window = console::pairAttribute("GR+/R"), cursor = console::pairAttribute("N/W");
  EXPECT_EQ(rowAttr(12), window);
  EXPECT_EQ(rowAttr(14), cursor);
  // 3 * 4 / 10 is 1.2, rounded to 1, which puts the thumb on row 13.
  EXPECT_EQ(ch(13, 64), 0xB2) << "position 3 of 10";
  EXPECT_EQ(ch(11, 64), 30);
  EXPECT_EQ(ch(17, 64), 31);
  EXPECT_EQ(ch(12, 11), ' ') << "the column left of the browser stays blank";
}

TEST_F(Dbchoice, EndsAndFreeze) {
  dbf::Table& t = table(10);
  ASSERT_TRUE(t.goTo(4));
  double counter = 0;
  con().setKey('x', [&](const std::string&, int) { counter = vars::lookup("NELEMENT")->asNumber(); });
  term->pushKeys({key::CtrlPgDn, 'x', key::Esc});
  EXPECT_EQ(choose(), key::Esc);
  EXPECT_EQ(t.recno(), 10u) << "Esc leaves the pointer on the cursor's record";
  EXPECT_EQ(counter, 10);
  EXPECT_EQ(ch(16, 64), 0xB2);

  // This call starts on record 10, where the last one ended. The jump to the top sets the counter
  // to 1 and Down leads to record 2, on row 13.
  term->pushKeys({key::CtrlPgUp, 'x', key::Down, key::F5, 237});
  EXPECT_EQ(choose(), 237);
  EXPECT_EQ(counter, 1);
  EXPECT_EQ(t.recno(), 2u);
  unsigned char window = console::pairAttribute("GR+/R"), cursor = console::pairAttribute("N/W");
  EXPECT_EQ(rowAttr(12), cursor) << "a frozen column shows in the second pair";
  EXPECT_EQ(rowAttr(13), window) << "with its cursor cell in the first";

  // Each call builds a new browser, so nothing is frozen at first: one F5 freezes and the next
  // frees again. Left and Right have no action in the chooser.
  term->pushKeys({key::F5, key::F5, key::Left, key::Right, key::Enter});
  EXPECT_EQ(choose(), key::Enter);
  // The same attributes as in the frozen case, but for another reason: the call began on record 2,
  // so the cursor itself is on row 12.
  EXPECT_EQ(rowAttr(12), cursor);
  EXPECT_EQ(rowAttr(13), window);
}

TEST_F(Dbchoice, ColumnsSeparatorPicturesAndColumnMoves) {
  dbf::Table& t = table(3);
  ASSERT_TRUE(t.goTop());
  struct Case {
    std::vector<int> keys;
    // NAME is 10 wide from column 12 and the separator takes 3, so the second column begins at 25.
    // Right leaves the cursor in column 12, since the chooser does not act on it.
    int cursorCol;  // the screen column lit on the cursor row
  } cases[] = {{{}, 12}, {{key::CtrlEnd}, 25}, {{key::CtrlEnd, key::Home}, 12}, {{key::End}, 25},
               {{key::CtrlEnd, key::CtrlHome}, 12}, {{key::Right}, 12}};
  unsigned char cursor = console::pairAttribute("N/W");
  for (const Case& c : cases) {
    ASSERT_TRUE(t.goTop());
    for (int k : c.keys) term->pushKey(k);
    term->pushKey(key::Enter);
    EXPECT_EQ(DBCHOICE(10, 10, 18, 65, "", {}, {}, Value::array({"A", "B"}),
                       Value::array({"T->NAME", "'x' + T->NAME"}), Value::array({"", "@!"})),
              key::Enter);
    EXPECT_EQ(rowText(12, 12, 27), "R1         \xB3 XR1") << "the picture makes the second column upper case";
    EXPECT_EQ(at(12, c.cursorCol), cursor) << c.keys.size();
    EXPECT_EQ(at(12, c.cursorCol == 12 ? 25 : 12), console::pairAttribute("GR+/R"));
  }
}

TEST_F(Dbchoice, EmptyTableStillEnds) {
  table(0);
  for (int k : {int(key::Enter), int(key::Esc), 237}) {
    // The three moves come first to show that moving about in a table without records neither
    // hangs the chooser nor ends it early.
    term->pushKeys({key::Down, key::PgDn, key::CtrlPgDn, k});
    EXPECT_EQ(choose(), k);
  }
  EXPECT_EQ(rowText(12, 12, 20), std::string(9, ' '));
}

}  // namespace
}  // namespace tavro
