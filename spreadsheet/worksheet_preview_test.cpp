/*
 * Shows a sample sheet on a headless console and checks its texts, attributes and keys. SetUp
 * fills the sheet through the object model and makes the real preview the application's preview
 * service, so a test can build a grid over model() or call PrintPreview. The converter test uses
 * separate fakes, which record the computed texts instead of drawing them. With the grid at its
 * top, sheet row n stands on screen row n + 1, below the title and the headings.
 */
#include "spreadsheet/worksheet_preview.h"

#include <gtest/gtest.h>

#include "console/keys.h"
#include "console/testing/fixture.h"
#include "runtime/dates.h"
#include "spreadsheet/testing/excel_fakes.h"

namespace tavro::spreadsheet {
namespace {

using namespace testing;

class PreviewTest : public console::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    automation::Services services = fakes.services();
    // Set before newSheet, which makes the application from these services.
    services.preview = [this](const automation::Sheet& s, const automation::ComputedTexts& computed) {
      showWorksheetPreview(con(), s, computed);
    };
    sheet = newSheet(app, services);
    set(cell(sheet, 1, 1), "Value", Value("Nome"));
    set(get(cell(sheet, 1, 1), "Font"), "Bold", Value(true));
    set(cell(sheet, 1, 2), "NumberFormat", Value("#.##0,00"));
    set(cell(sheet, 1, 2), "Value", Value(1234.5));
    set(call(sheet, "Columns", {Value(2)}), "ColumnWidth", Value(12));
    set(cell(sheet, 2, 3), "NumberFormat", Value("dd/mm/yy"));
    set(cell(sheet, 2, 3), "Value", Value::date(dates::fromYmd(2026, 12, 21)));
    set(cell(sheet, 2, 1), "HorizontalAlignment", Value(-4108));
    set(cell(sheet, 2, 1), "Value", Value("meio"));
    set(get(cell(sheet, 2, 1), "Interior"), "ColorIndex", Value(5));  // blue
    set(get(cell(sheet, 2, 1), "Font"), "ColorIndex", Value(6));      // yellow
    // Gives the sheet a last row of 60 for the key test to jump to.
    for (int r = 3; r <= 60; ++r) set(cell(sheet, r, 1), "Value", Value(r));
  }
  const automation::Sheet& model() { return applicationOf(app)->activeWorkbook()->activeSheet(); }
  // Where the text stands on the row, or -1.
  int column(int r, const std::string& text) {
    std::string row = rowText(r, 0, con().maxCol());
    auto at = row.find(text);
    return at == std::string::npos ? -1 : static_cast<int>(at);
  }

  Fakes fakes;
  Value app, sheet;
};

TEST_F(PreviewTest, GridShowsTheSheetAsFormatted) {
  WorksheetGrid grid(con(), model());
  grid.show();
  // Row 1 holds the headings: the row-number column, then letters over their widths.
  EXPECT_EQ(rowText(1, 0, 3), "   \xB3");
  // Column B is 12 wide, so its letter has 11 blanks: five before and six after.
  int a = column(1, " A "), b = column(1, "     B      ");
  ASSERT_GE(a, 0);
  ASSERT_GT(b, a);
  EXPECT_EQ(column(2, "  1\xB3"), 0);
  // `a` is the blank just before the letter A. Three blanks stand before that letter, so the
  // column itself begins at a - 2.
  EXPECT_EQ(column(2, "Nome"), a - 2);
  // The number takes eight characters, so four blanks fill the width of 12.
  EXPECT_EQ(column(2, "    1,234.50"), b) << "a number under its format as it prints, to the right";
  EXPECT_EQ(column(3, "21/12/26"), column(1, "   C    "));
  EXPECT_GE(column(3, "meio"), a - 2) << "centred in its column";

  int nome = column(2, "Nome");
  EXPECT_EQ(at(2, nome) & 0x08, 0x08) << "bold is the bright foreground";
  int meio = column(3, "meio");
  // Background 1 is blue and foreground 14 is bright yellow.
  EXPECT_EQ(at(3, meio), 0x1E) << "yellow on blue";
  ASSERT_GE(column(3, "21/12/26"), 0);
  EXPECT_EQ(at(3, column(3, "21/12/26")), 0x70) << "plain cells: black on grey";
}

// A formula shows what the spreadsheet program computed for it; without that, the
// whole formula, its narrow column widened.
TEST_F(PreviewTest, AFormulaShowsItsComputedTextElseItsWholeText) {
  set(call(sheet, "Columns", {Value(4)}), "ColumnWidth", Value(4));
  set(cell(sheet, 1, 4), "Value", Value("=@SUM(A3:A60)"));
  set(cell(sheet, 2, 4), "Value", Value("=@A3*2"));
  {
    WorksheetGrid grid(con(), model());
    grid.show();
    EXPECT_GE(column(2, "=SUM(A3:A60)"), 0) << rowText(2, 0, con().maxCol());
    EXPECT_GE(column(3, "=A3*2"), 0);
  }
  {
    // The keys are row and column, naming the two formula cells. With both texts computed, nothing
    // widens column 4, and "1827" fills its four characters right after the separator.
    WorksheetGrid grid(con(), model(), {{{1, 4}, "1827"}, {{2, 4}, "6"}});
    grid.show();
    EXPECT_GE(column(2, "\xB3" "1827 "), 0) << rowText(2, 0, con().maxCol());
    EXPECT_EQ(column(2, "SUM"), -1);
    EXPECT_GE(column(3, "\xB3   6 "), 0) << "a number to the right";
  }
}

// Through the object model the preview gets what the converter computed.
TEST_F(PreviewTest, ThePreviewGetsTheConvertersTexts) {
  Fakes quiet;
  // The cells with formulas are columns 2 and 4 of row 1, so just "b" and "d" are expected from
  // this text; the other fields belong to cells without a formula.
  quiet.converter->csv = "a,b,c,d\n\"1,5\",x,,\"1,827.00\"\r\n";
  Value otherApp;
  Value other = newSheet(otherApp, quiet.services());
  set(cell(other, 1, 4), "Value", Value("=@SUM(A3:A60)"));
  set(cell(other, 1, 2), "Value", Value("=@1+1"));
  call(other, "PrintPreview");
  EXPECT_EQ(quiet.computed, (automation::ComputedTexts{{{1, 2}, "b"}, {{1, 4}, "d"}}));
  quiet.converter->csv.clear();
  call(other, "PrintPreview");
  EXPECT_TRUE(quiet.computed.empty()) << "no converter's texts: the formulas show as written";
}

TEST_F(PreviewTest, KeysMoveAndEscCloses) {
  con().draw(5, 5, "antes");
  // Taken with "antes" on the screen, so the comparisons below also prove that earlier text comes
  // back.
  const std::string before = con().save();
  {
    WorksheetGrid grid(con(), model());
    grid.show();
    EXPECT_TRUE(grid.press(key::CtrlPgDn));
    grid.show();
    EXPECT_GE(column(con().maxRow(), " 60\xB3"), 0) << "the last row comes into view";
    EXPECT_TRUE(grid.press(key::CtrlPgUp));
    grid.show();
    EXPECT_EQ(column(2, "  1\xB3"), 0);
    // Esc only returns false; the screen comes back when the block ends and the grid is destroyed.
    EXPECT_FALSE(grid.press(key::Esc));
  }
  EXPECT_EQ(con().save(), before) << "the screen comes back";

  // The call through the object model returns once Esc closes the grid.
  term->pushKeys({key::Down, key::Right, key::Esc});
  // The keys had to be queued first, as this call reads them itself. Down and Right move, Esc ends
  // the loop, and none is left over.
  call(sheet, "PrintPreview");
  EXPECT_EQ(con().save(), before);
  EXPECT_TRUE(term->atEndOfInput());
}

}  // namespace
}  // namespace tavro::spreadsheet
