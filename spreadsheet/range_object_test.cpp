/*
 * Exercises ranges through the script-facing calls, then looks into the model behind them. One
 * test proves that wide settings are stored without creating cells, the other that values survive
 * a write and a read.
 */
#include "spreadsheet/range_object.h"

#include <gtest/gtest.h>

#include "runtime/dates.h"
#include "spreadsheet/excel_object.h"
#include "spreadsheet/testing/excel_fixture.h"

namespace tavro::spreadsheet {
namespace {

using namespace testing;

// Whole-sheet and whole-column settings stay settings: they make no cells.
TEST_F(ExcelTest, WholeSheetSettingsMakeNoCells) {
  set(cell(sheet, 3, 2), "Value", Value(1));
  set(get(get(sheet, "Cells"), "Font"), "Name", Value("Verdana"));
  set(call(sheet, "Columns", {Value(5)}), "HorizontalAlignment", Value(-4152));
  auto model = applicationOf(app);
  ASSERT_TRUE(model);
  const automation::Sheet& s = model->activeWorkbook()->activeSheet();
  // Only the cell at row 3, column 2 was given a value, so it alone counts.
  EXPECT_EQ(s.cellCount(), 1);
  EXPECT_EQ(get(get(cell(sheet, 3, 2), "Font"), "Name"), Value("Verdana"));
  // This cell was never written; its font can only come from the whole-sheet setting.
  EXPECT_EQ(get(get(cell(sheet, 900, 7), "Font"), "Name"), Value("Verdana"));
  EXPECT_EQ(get(cell(sheet, 900, 5), "HorizontalAlignment"), Value(-4152));
  EXPECT_EQ(s.cellCount(), 1) << "reading makes no cells either";
}

TEST_F(ExcelTest, ValuesReadBackAsGiven) {
  struct Case {
    Value given, read;
  };
  // Two cases change on the way: the formula loses the @ before its function name, and the empty
  // date reads back as NIL.
  const Case cases[] = {
      {Value(12.5), Value(12.5)},
      {Value("texto"), Value("texto")},
      {Value("=@SUM(A1:A3)"), Value("=SUM(A1:A3)")},
      {Value(true), Value(true)},
      {Value::date(dates::fromYmd(2026, 12, 21)), Value::date(dates::fromYmd(2026, 12, 21))},
      {Value::date(dates::fromYmd(1900, 1, 1)), Value::date(dates::fromYmd(1900, 1, 1))},
      {Value::date(0), Value()},
      {Value(), Value()},
  };
  // Every case reuses the same cell, so each write must also replace the previous value and type.
  for (const Case& c : cases) {
    set(cell(sheet, 1, 1), "Value", c.given);
    EXPECT_EQ(get(cell(sheet, 1, 1), "Value"), c.read) << c.given.typeLetter();
  }
}

}  // namespace
}  // namespace tavro::spreadsheet
