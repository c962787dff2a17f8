/*
 * Exercises Sheet directly with a StyleTable of its own: how merges join, how cells share styles
 * and keep their column order, and which settings are refused.
 */
#include "platform/automation/sheet.h"

#include <gtest/gtest.h>

#include "platform/automation/refusal.h"

namespace tavro::automation {
namespace {

TEST(Sheet, MergesJoinTheAreasTheyOverlap) {
  StyleTable styles;
  Sheet sheet("Plan1", styles);
  sheet.merge({1, 1, 1, 1});
  EXPECT_TRUE(sheet.merges().empty()) << "one cell merges nothing";
  sheet.merge({1, 1, 1, 3});
  sheet.merge({5, 1, 6, 2});
  sheet.merge({1, 3, 2, 4});  // overlaps the first
  ASSERT_EQ(sheet.merges().size(), 2u);
  // The joined merge was erased and its union appended, so the untouched one now comes first.
  EXPECT_EQ(sheet.merges()[0], (Area{5, 1, 6, 2}));
  EXPECT_EQ(sheet.merges()[1], (Area{1, 1, 2, 4}));
  EXPECT_EQ(sheet.lastRow(), 6);
  EXPECT_EQ(sheet.lastColumn(), 4);
}

// Equal looks share one style, so many cells cost a number each.
TEST(Sheet, CellsShareTheirStyles) {
  StyleTable styles;
  Sheet sheet("Plan1", styles);
  for (int row = 1; row <= 1000; ++row) {
    for (int col = 5; col >= 1; --col) {  // right to left: insertion keeps the order
      sheet.setValue(Target::cells({row, col, row, col}), {CellKind::Number, static_cast<double>(row), {}});
      sheet.editStyle(Target::cells({row, col, row, col}), [col](Style& s) { s.bold = col % 2 == 1; });
    }
  }
  EXPECT_EQ(sheet.cellCount(), 5000);
  // Entry 0, which the even columns keep since setting bold to false changes nothing, and one bold
  // style for the odd columns.
  EXPECT_EQ(styles.size(), 2u);
  const auto& cells = sheet.rows().at(7);
  for (std::size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(cells[i].col, i + 1);
  EXPECT_TRUE(sheet.style(7, 3).bold);
  EXPECT_FALSE(sheet.style(7, 4).bold);
}

TEST(Sheet, HugeAreasAreRefused) {
  StyleTable styles;
  Sheet sheet("Plan1", styles);
  // Two full columns given as a rectangle exceed the limit of 1000000 cells; the count of 0 below
  // shows that the check comes before any cell is made.
  EXPECT_THROW(sheet.setValue(Target::cells({1, 1, kMaxRow, 2}), {CellKind::Number, 1, {}}), Refusal);
  EXPECT_EQ(sheet.cellCount(), 0);
  // 256 is just past the widest column allowed, 255.
  EXPECT_THROW(sheet.setWidth(Target::columns(1, 1), 256), Refusal);
}

}  // namespace
}  // namespace tavro::automation
