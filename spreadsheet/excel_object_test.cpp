/*
 * Builds a workbook member by member through the automation objects, saves it and compares the
 * file with a table of expected texts. The fixture supplies the sheet, the folder and the saving,
 * while the get, set and call helpers reach members by their spreadsheet names. A second test
 * starts applications that fail in different ways and checks the failure name reported for each.
 */
#include "spreadsheet/excel_object.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>

#include "platform/automation/refusal.h"
#include "platform/automation/testing/workbook_inspect.h"
#include "runtime/dates.h"
#include "runtime/error.h"
#include "spreadsheet/testing/excel_fixture.h"

namespace tavro::spreadsheet {
namespace {

using namespace testing;

TEST_F(ExcelTest, WorkbookReadsBackAsBuilt) {
  // The picture has to be on disk before the page setup below names it: writing Filename checks
  // the file and refuses one with a problem.
  std::string logo = dir / "logo.png";
  {
    // The smallest PNG: one white pixel.
    static const unsigned char png[] = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00,
        0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x90, 0x77, 0x53, 0xDE, 0x00,
        0x00, 0x00, 0x0C, 0x49, 0x44, 0x41, 0x54, 0x08, 0xD7, 0x63, 0xF8, 0xFF, 0xFF, 0x3F, 0x00, 0x05, 0xFE,
        0x02, 0xFE, 0xDC, 0xCC, 0x59, 0xE7, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60,
        0x82};
    // The unnamed stream is closed at the end of this statement, so the bytes are written out
    // before the file is used.
    std::ofstream(logo, std::ios::binary).write(reinterpret_cast<const char*>(png), sizeof png);
  }
  // The four side margins get four different numbers, 1 to 4, so two sides mixed up would show
  // when the file is read back.
  Value page = get(sheet, "PageSetup");
  set(page, "Orientation", Value(2));
  set(page, "Draft", Value(true));
  set(page, "PaperSize", Value(8));
  set(page, "TopMargin", Value(1));
  set(page, "BottomMargin", Value(2));
  set(page, "LeftMargin", Value(3));
  set(page, "RightMargin", Value(4));
  set(page, "HeaderMargin", Value(0));
  set(page, "FooterMargin", Value(0));
  set(page, "PrintTitleRows", Value("$1:$3"));
  set(page, "RightHeader", Value(" P\xA0g.:&P/&N"));
  set(get(page, "LeftHeaderPicture"), "Filename", Value(logo));
  set(page, "LeftHeader", Value("&G"));
  set(get(get(sheet, "Cells"), "Font"), "Size", Value(17));

  set(cell(sheet, 1, 1), "Value", Value("Relat\xA2rio"));  // code page 850 "ó"
  set(get(cell(sheet, 1, 1), "Font"), "Bold", Value(true));
  set(get(cell(sheet, 1, 1), "Font"), "ColorIndex", Value(3));
  set(get(cell(sheet, 1, 1), "Interior"), "ColorIndex", Value(11));
  set(cell(sheet, 1, 2), "NumberFormat", Value("#.##0,00"));
  set(cell(sheet, 1, 2), "Value", Value(12.5));
  set(cell(sheet, 2, 2), "Value", Value(7));
  set(cell(sheet, 1, 3), "NumberFormat", Value("dd/mm/yy"));
  set(cell(sheet, 1, 3), "Value", Value::date(dates::fromYmd(2026, 12, 21)));
  set(cell(sheet, 3, 2), "Value", Value("=@SUM(B1:B2)"));
  // One Font object takes several writes, and they come before the cell has a value, so the look
  // must survive on a cell that is still empty.
  Value a2 = get(cell(sheet, 2, 1), "Font");
  set(a2, "Name", Value("Courier New"));
  set(a2, "Italic", Value(true));
  set(a2, "Underline", Value(true));
  set(a2, "Strikethrough", Value(true));
  set(a2, "Superscript", Value(true));
  set(a2, "ColorIndex", Value(41));
  set(cell(sheet, 2, 1), "Value", Value("x"));
  // Edges 1 to 4 are set on the whole range A4:C4. The table below looks at the left of A4, the
  // right of B4 and the top and bottom of C4, so a border between two cells of the range counts
  // too.
  for (int edge = 1; edge <= 4; ++edge)
    set(call(call(sheet, "Range", {Value("A4:C4")}), "Borders", {Value(edge)}), "LineStyle", Value(1));
  set(call(sheet, "Columns", {Value(2)}), "HorizontalAlignment", Value(-4108));
  set(call(sheet, "Columns", {Value(1)}), "ColumnWidth", Value(16));
  set(call(sheet, "Columns", {Value(3)}), "ColumnWidth", Value(18));
  set(cell(sheet, 5, 2), "Value", Value("after"));  // a new cell takes its column's look
  set(cell(sheet, 6, 1), "VerticalAlignment", Value(-4160));
  set(cell(sheet, 6, 1), "WrapText", Value(true));
  set(cell(sheet, 6, 1), "Value", Value("quebra de linha"));
  call(call(sheet, "Range", {Value("A7:C7")}), "Merge");

  // The checks run on the saved file and not on the live objects, so they cover the writing of the
  // workbook as well as the members.
  auto wb = automation::inspect::readBack(save());
  // Several values come back in the file's own form: ColorIndex 3 as FF0000, the format "#.##0,00"
  // as "#,##0.00", the formula without its "@", code page 850 text as UTF-8, and a width of 16 as
  // 16.7109.
  std::map<std::string, std::string> want = {
      {"A1.value", "Relat\xC3\xB3rio"}, {"A1.font", "Arial/17"}, {"A1.b", "1"}, {"A1.color", "FF0000"},
      {"A1.fill", "000080"}, {"B1.value", "12.5"}, {"B1.type", "n"}, {"B1.format", "#,##0.00"},
      {"B1.h", "center"}, {"C1.value", "2026-12-21 00:00:00"}, {"C1.format", "dd/mm/yy"},
      {"B3.value", "=SUM(B1:B2)"}, {"B3.type", "f"}, {"A2.font", "Courier New/17"}, {"A2.i", "1"},
      {"A2.u", "single"}, {"A2.strike", "1"}, {"A2.script", "superscript"}, {"A2.color", "3366FF"},
      {"A4.border.left", "thin"}, {"B4.border.right", "thin"}, {"C4.border.top", "thin"},
      {"C4.border.bottom", "thin"}, {"B5.value", "after"}, {"B5.h", "center"}, {"A6.v", "top"},
      {"A6.wrap", "1"}, {"width.A", "16.7109"}, {"width.C", "18.7109"}, {"merge", "A7:C7"},
      {"orientation", "landscape"}, {"paper", "8"}, {"draft", "True"}, {"margin.top", "1"},
      {"margin.bottom", "2"}, {"margin.left", "3"}, {"margin.right", "4"}, {"margin.header", "0"},
      {"margin.footer", "0"}, {"header.right", " P\xC3\xA1g.:&P/&N"}, {"header.left", "&G"},
      {"header.pictures", "LH"}, {"media", "1"}, {"titles", "$1:$3"},
  };
  for (const auto& [key, value] : want) EXPECT_EQ(wb[key], value) << key;
  // B2.h and A3.value are not keys of the table above, so the lookups in the loop cannot have made
  // them before they are counted.
  EXPECT_EQ(wb.count("B2.h"), 1u) << "a cell set before its column's alignment takes it too";
  // Row 3 gets a value in column B alone, so A3 must have no value entry at all.
  EXPECT_EQ(wb.count("A3.value"), 0u);
}

// A failed start gives the name of its own failure, never one left by an earlier call.
TEST_F(ExcelTest, AFailedStartNamesItsOwnFailure) {
  // An empty name still means a failure, one without a name; a null pointer is what marks a start
  // that must succeed.
  struct Case {
    const char* what;
    std::function<Value()> start;
    const char* name;  // nullptr: started
  };
  // The order matters: the refused member leaves a failure name behind, and the next case returns
  // a value that is no object without throwing. It must report an empty name and not kUnknownName
  // from the case before.
  const Case cases[] = {
      {"a refused member", [&] { return get(sheet, "Foo"); }, automation::kUnknownName},
      {"no object", [] { return Value(); }, ""},
      {"a run-time error", []() -> Value { throw RuntimeError("EXCEL", 4, "CO_E_CLASSSTRING"); },
       "CO_E_CLASSSTRING"},
      {"another failure", []() -> Value { throw std::runtime_error("REGDB_E_CLASSNOTREG"); }, "REGDB_E_CLASSNOTREG"},
      {"an application", [&] { return Value(createExcelApplication(fakes.services())); }, nullptr},
  };
  for (const Case& c : cases) {
    Outcome<Value> started = startApplication(c.start);
    if (!c.name) {
      ASSERT_TRUE(started) << c.what;
      EXPECT_TRUE(applicationOf(started.value())) << c.what;
      continue;
    }
    // Has to stop the test here, since error() on the next line is meant for a failed start.
    ASSERT_FALSE(started) << c.what;
    EXPECT_EQ(started.error().text, c.name) << c.what;
  }
  // Three of the starts were left by an exception, and none of them may leave a guarded block
  // open.
  EXPECT_FALSE(insideGuardedBlock());
}

}  // namespace
}  // namespace tavro::spreadsheet
