/*
 * Exercises WorkAreas with three small tables created anew for each test. The tests follow which
 * area becomes current, which is reused and what a refusal leaves behind. Whether a table was
 * really closed is checked from outside, by opening its file exclusively through a separate Table,
 * which any remaining lock would refuse.
 */
#include "platform/dbf/work_areas.h"

#include <gtest/gtest.h>

#include "platform/fs/testing/fixture.h"

namespace tavro::dbf {
namespace {

class WorkAreasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"PRINTER.DBF", "TELA1.DBF", "TELA2.DBF"})
      ASSERT_TRUE(Table::create(name, {{"IMPRESS", FieldType::Character, 14}}));
  }
  // Declared before areas, so it is destroyed after it: the tables are closed before their folder
  // goes.
  fs::testing::TempFolder tmp;
  WorkAreas areas;
};

TEST_F(WorkAreasTest, NewAreasAliasesAndSelection) {
  ASSERT_TRUE(areas.useNew("PRINTER.DBF", "PRN", OpenMode::Shared));
  EXPECT_EQ(areas.current(), 1);
  ASSERT_TRUE(areas.useNew("TELA1.DBF", "TXT", OpenMode::Exclusive));
  EXPECT_EQ(areas.current(), 2);
  ASSERT_TRUE(areas.useNew("tela2.dbf", "", OpenMode::Exclusive));  // alias from the name
  EXPECT_EQ(areas.alias(), "TELA2");

  EXPECT_EQ(areas.areaOf("prn"), 1);
  EXPECT_EQ(areas.areaOf("Txt"), 2);
  EXPECT_EQ(areas.areaOf("NONE"), 0);
  EXPECT_TRUE(areas.select("prn"));
  EXPECT_EQ(areas.current(), 1);
  EXPECT_FALSE(areas.select("NONE"));
  EXPECT_EQ(areas.current(), 1);
  EXPECT_EQ(areas.table("TXT"), areas.table("txt"));
  // Without this, two failed lookups would also compare equal.
  EXPECT_NE(areas.table("TXT"), nullptr);

  // A closed area is reused first; an empty area has no table.
  areas.select(2);
  ASSERT_TRUE(areas.close());
  EXPECT_EQ(areas.table(), nullptr);
  EXPECT_EQ(areas.alias(), "");
  // Area 3 is still open, so the free area found is the gap at 2, not the next new number.
  areas.select(0);
  EXPECT_EQ(areas.current(), 2);
  ASSERT_TRUE(areas.useNew("TELA1.DBF", "TXT", OpenMode::Exclusive));
  EXPECT_EQ(areas.current(), 2);
  areas.select(7);
  EXPECT_EQ(areas.table(), nullptr);
  // Selecting 7 created no areas; with 1 to 3 in use the first free one is 4.
  areas.select(0);
  EXPECT_EQ(areas.current(), 4);
}

TEST_F(WorkAreasTest, RefusalsLeaveOtherAreasAlone) {
  ASSERT_TRUE(areas.useNew("PRINTER.DBF", "PRN", OpenMode::Shared));
  Status taken = areas.useNew("TELA1.DBF", "prn", OpenMode::Exclusive);
  EXPECT_EQ(taken.error().failure, Failure::Invalid);
  EXPECT_EQ(areas.current(), 2);  // the new area is selected, and stays empty
  EXPECT_EQ(areas.table(), nullptr);

  // The same table a second time, exclusively: the sharing violation, area 1 intact.
  Status busy = areas.useNew("PRINTER.DBF", "PRN2", OpenMode::Exclusive);
  // The locks belong to each open, so two opens within one process conflict as well.
  EXPECT_TRUE(busy.error().sharingViolation());
  EXPECT_EQ(areas.areaOf("PRN"), 1);
  EXPECT_TRUE(areas.table("PRN")->isOpen());

  ASSERT_TRUE(areas.closeAll());
  EXPECT_EQ(areas.areaOf("PRN"), 0);
  Table t;  // all locks are gone
  EXPECT_TRUE(t.open("PRINTER.DBF", OpenMode::Exclusive));
}

TEST_F(WorkAreasTest, UseReplacesTheCurrentAreasTable) {
  ASSERT_TRUE(areas.useNew("TELA1.DBF", "TXT", OpenMode::Exclusive));
  // The alias TXT is accepted again because the area holding it is the one being replaced.
  ASSERT_TRUE(areas.use("TELA2.DBF", "TXT", OpenMode::Exclusive));
  EXPECT_EQ(areas.current(), 1);
  Table t;  // the first table was closed
  EXPECT_TRUE(t.open("TELA1.DBF", OpenMode::Exclusive));
}

}  // namespace
}  // namespace tavro::dbf
