#include "console/record_chooser.h"

#include <gtest/gtest.h>

#include "console/colour.h"
#include "console/test_fixture.h"
#include "platform/dbf/table.h"
#include "platform/fs/testing.h"
#include "runtime/tables.h"
#include "runtime/variables.h"

namespace tavro {
namespace {

class RecordChooser : public console::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    vars::clearAll();
    workAreas().closeAll();
  }
  void TearDown() override { workAreas().closeAll(); }
  // A table of n records NAME = "R1".."Rn", open and current.
  dbf::Table& table(int n) {
    EXPECT_TRUE(dbf::Table::create("T.DBF", {{"NAME", dbf::FieldType::Character, 10}}));
    {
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
  t.goTo(5);
  struct Case {
    double position, total;
    int thumb;
  } cases[] = {{5, 10, 14}, {1, 10, 12}, {10, 10, 16}, {2, 10, 13}, {12, 10, 16}, {0, 10, 12}};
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
  t.goTop();
  t.skip(-1);  // beginning-of-file
  ROLAGEM(11, 10, 17, 64, 1, 5, 10, true);
  EXPECT_EQ(ch(12, 64), 0xB2);
  t.goBottom();
  t.skip(1);  // end-of-file
  ROLAGEM(11, 10, 17, 64, 1, 5, 10, true);
  EXPECT_EQ(ch(16, 64), 0xB2);
  ROLAGEM(11, 10, 17, 64, 1, 5, 10, false);
  EXPECT_EQ(ch(14, 64), 0xB2) << "without the table flag the counter alone counts";
}

TEST_F(RecordChooser, NoScrollBarForAShortTable) {
  table(6);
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
    unsigned end;
  } cases[] = {{2, -3, -1, 1}, {1, -1, 0, 1}, {4, 3, 1, 5}, {5, 1, 0, 5},
               {1, 2, 2, 3},   {3, 0, 0, 3},  {6, 1, 0, 6}};
  for (const Case& c : cases) {
    t.goTo(c.start);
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

}  // namespace
}  // namespace tavro
