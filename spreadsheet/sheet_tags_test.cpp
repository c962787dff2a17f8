/*
 * Checks the tag reader from its small lookups up to the whole loop, against a fake spreadsheet
 * application. The fixture makes a new sheet before each of its tests, and the big table test
 * makes another for each line, so no case sees what an earlier one wrote. A test applies a line of
 * tags and then reads the sheet back through late-bound members. Several cases also look at an
 * untouched neighbour, to show that the effect goes no further.
 */
#include "spreadsheet/sheet_tags.h"

#include <gtest/gtest.h>

#include <functional>

#include "frontend/testing/fixture.h"
#include "platform/fs/files.h"
#include "runtime/dates.h"
#include "runtime/error.h"
#include "runtime/variables.h"
#include "spreadsheet/testing/excel_fakes.h"

namespace tavro::spreadsheet {
namespace {

using namespace testing;

// The comma ends a number and the dot is its decimal sign, so "1.234,56" gives 1.234 and not
// 1234.56.
TEST(SheetTagReading, NumberOfATextStopsAtTheFirstOtherCharacter) {
  const struct {
    const char* text;
    double number;
  } cases[] = {{"16,57", 16}, {"1.234,56", 1.234}, {"3)", 3}, {"  -2.5x", -2.5}, {"x1", 0}, {"", 0}, {"+7", 7}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(numberOfText(c.text), c.number) << c.text;
}

// Table order settles a short text: "V" begins VERDE, VERMELHO and VIOLETA, and VERDE stands
// first, so it gives 10.
TEST(SheetTagReading, AColourTextSelectsTheFirstNameItBegins) {
  const struct {
    const char* text;
    std::optional<int> index;
  } cases[] = {{"AZUL", 5},         {"azul claro", 41}, {"AZUL E", 11}, {"V", 10},         {"", 1},
               {"VERMELHO", 3},     {"ROSA", 7},        {"M", 53},      {"CINZA", std::nullopt},
               {"PRETOS", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(colourIndexOf(c.text), c.index) << c.text;
}

// E is known horizontally but not vertically, and a lower-case c finds nothing although C does.
TEST(SheetTagReading, AlignmentLettersAreExactCase) {
  EXPECT_EQ(horizontalAlignment('C'), -4108);
  EXPECT_EQ(horizontalAlignment('M'), 7);
  EXPECT_EQ(horizontalAlignment('c'), std::nullopt);
  EXPECT_EQ(verticalAlignment('F'), -4107);
  EXPECT_EQ(verticalAlignment('E'), std::nullopt);
}

// The members are public because the lambdas of the table test reach them through a SheetTags
// reference, which the class derived by TEST_F could not do with protected ones. fakes is declared
// before app and sheet, so it is destroyed after them.
class SheetTags : public frontend::testing::FrontendTest {
 public:
  void SetUp() override {
    FrontendTest::SetUp();
    sheet = newSheet(app, fakes.services());
  }
  Value font(int r, int c, const char* member) { return get(get(cell(sheet, r, c), "Font"), member); }
  Value column(int c, const char* member) { return get(call(sheet, "Columns", {Value(c)}), member); }
  Value border(const Value& range, int edge) { return get(call(range, "Borders", {Value(edge)}), "LineStyle"); }
  Value page(const char* member) { return get(get(sheet, "PageSetup"), member); }

  Fakes fakes;
  Value app, sheet;
};

TEST_F(SheetTags, EachTagAndCellCommandHasItsEffect) {
  const struct Case {
    const char* line;
    std::function<void(SheetTags&)> check;
  } cases[] = {
      {"[TCOL(1):16,57]", [](SheetTags& t) { EXPECT_EQ(t.column(1, "ColumnWidth").asNumber(), 16); }},
      {"[TCOL(2,3):18,29]",
       [](SheetTags& t) {
         EXPECT_EQ(t.column(2, "ColumnWidth").asNumber(), 18);
         EXPECT_EQ(t.column(3, "ColumnWidth").asNumber(), 18);
       }},
      {"[TCOL(1, 11,2):10]",
       [](SheetTags& t) {
         // The blank in "1, 11,2" is removed before the list is split. Column 3 is not in the list
         // and must keep its width.
         for (int c : {1, 11, 2}) EXPECT_EQ(t.column(c, "ColumnWidth").asNumber(), 10) << c;
         EXPECT_NE(t.column(3, "ColumnWidth").asNumber(), 10);
       }},
      {"[HCOL(C,1,11,2)]",
       [](SheetTags& t) {
         for (int c : {1, 11, 2}) EXPECT_EQ(t.column(c, "HorizontalAlignment").asNumber(), -4108) << c;
         EXPECT_EQ(t.column(3, "HorizontalAlignment").asNumber(), 1);
       }},
      {"[HCOL(X,1)]", [](SheetTags& t) { EXPECT_EQ(t.column(1, "HorizontalAlignment").asNumber(), 1); }},
      {"[CEL(3,1):COR:BRANCO][CEL(3,1):INTERIOR:AZUL ESCURO]",
       [](SheetTags& t) {
         EXPECT_EQ(t.font(3, 1, "ColorIndex").asNumber(), 2);
         EXPECT_EQ(get(get(cell(t.sheet, 3, 1), "Interior"), "ColorIndex").asNumber(), 11);
       }},
      {"[CEL(1,1):COR:][CEL(1,2):COR:CINZA][CEL(1,3):INTERIOR:CINZA]",
       [](SheetTags& t) {
         // An empty colour is the start of every name and so gives the first, black; CINZA starts
         // none, so the font stays automatic and the interior stays without colour.
         EXPECT_EQ(t.font(1, 1, "ColorIndex").asNumber(), 1);
         EXPECT_EQ(t.font(1, 2, "ColorIndex").asNumber(), automation::xl::kAutomatic);
         EXPECT_EQ(get(get(cell(t.sheet, 1, 3), "Interior"), "ColorIndex").asNumber(), automation::xl::kNone);
       }},
      {"[CEL(2,3):TEXTO:a:b][CEL(1,1):TEXTO]",
       [](SheetTags& t) {
         // Only the first colon of the command splits it, so the text keeps its own. A bare TEXTO
         // has no colon, hence no value to write, and the cell stays empty.
         EXPECT_EQ(get(cell(t.sheet, 2, 3), "Value").asText(), "a:b");
         EXPECT_TRUE(get(cell(t.sheet, 1, 1), "Value").isNil());
       }},
      {"[CEL(1,1):NEGRITO][CEL(1,2):NEGRITO:x][CEL(1,3):ITALIC][CEL(1,4):SUBLINHADO][CEL(1,5):TACHADO]"
       "[CEL(1,6):SOMBRA][CEL(1,7):CONTORNO][CEL(1,8):SOBRESCRITO][CEL(1,9):SUBSCRITO]",
       [](SheetTags& t) {
         EXPECT_TRUE(t.font(1, 1, "Bold").asBool());
         EXPECT_TRUE(t.font(1, 2, "Bold").asBool());
         EXPECT_TRUE(t.font(1, 3, "Italic").asBool());
         // Underline is written as true but read back as a number, so the check is only that it no
         // longer has the none value.
         EXPECT_NE(t.font(1, 4, "Underline").asNumber(), automation::xl::kNone);
         EXPECT_TRUE(t.font(1, 5, "Strikethrough").asBool());
         EXPECT_TRUE(t.font(1, 6, "Shadow").asBool());
         EXPECT_TRUE(t.font(1, 7, "OutlineFont").asBool());
         EXPECT_TRUE(t.font(1, 8, "Superscript").asBool());
         EXPECT_TRUE(t.font(1, 9, "Subscript").asBool());
         EXPECT_FALSE(t.font(1, 3, "Bold").asBool());
       }},
      {"[CEL(1,1):FORMULA:SUM(A2:A3)]",
       [](SheetTags& t) { EXPECT_EQ(get(cell(t.sheet, 1, 1), "Value").asText(), "=SUM(A2:A3)"); }},
      {"[CEL(1,1):NUMERO:12.5][CEL(1,2):NUMERO:1.234,56][CEL(1,2):TEXTO:x][CEL(1,3):TEXTO:x][CEL(1,3):NUMERO:7]",
       [](SheetTags& t) {
         EXPECT_EQ(get(cell(t.sheet, 1, 1), "Value").asNumber(), 12.5);
         EXPECT_EQ(get(cell(t.sheet, 1, 1), "NumberFormat").asText(), "#.##0,00");
         EXPECT_EQ(get(cell(t.sheet, 1, 2), "Value").asText(), "x");  // the later tag wins
         EXPECT_EQ(get(cell(t.sheet, 1, 3), "Value").asNumber(), 7);
       }},
      {"[CEL(1,1):FORMATO:Gen][CEL(1,2):FORMATO:0.00][CEL(1,3):NUMERO:1][CEL(1,3):FORMATO:#.##]",
       [](SheetTags& t) {
         // "Gen" begins the "General" that the cell already has, and "#.##" begins the format that
         // NUMERO left, so both stay; "0.00" does not begin "General" and replaces it.
         EXPECT_EQ(get(cell(t.sheet, 1, 1), "NumberFormat").asText(), "General");
         EXPECT_EQ(get(cell(t.sheet, 1, 2), "NumberFormat").asText(), "0.00");
         EXPECT_EQ(get(cell(t.sheet, 1, 3), "NumberFormat").asText(), "#.##0,00");
       }},
      {"[CEL(1,1):AH:CENTRO][CEL(1,2):AV:F][CEL(1,3):AH:X][CEL(1,4):AH:][CEL(1,5):RETORNO]",
       [](SheetTags& t) {
         // Only the first letter of CENTRO is used. X is unknown and an empty value has no letter,
         // so those two cells keep 1.
         EXPECT_EQ(get(cell(t.sheet, 1, 1), "HorizontalAlignment").asNumber(), -4108);
         EXPECT_EQ(get(cell(t.sheet, 1, 2), "VerticalAlignment").asNumber(), -4107);
         EXPECT_EQ(get(cell(t.sheet, 1, 3), "HorizontalAlignment").asNumber(), 1);
         EXPECT_EQ(get(cell(t.sheet, 1, 4), "HorizontalAlignment").asNumber(), 1);
         EXPECT_TRUE(get(cell(t.sheet, 1, 5), "WrapText").asBool());
       }},
      {"[CEL(2,2):FONT:Courier New][CEL(2,2):TAM:14,5][FONT:VERDANA]",
       [](SheetTags& t) {
         EXPECT_EQ(t.font(2, 2, "Name").asText(), "VERDANA");  // the whole sheet's face comes later
         EXPECT_EQ(t.font(2, 2, "Size").asNumber(), 14);
         // The font tag acts on the sheet's Cells as a whole, so a cell without any tag of its own
         // changes too.
         EXPECT_EQ(t.font(9, 9, "Name").asText(), "VERDANA");
       }},
      {"[LINHAS:3][PAG][BORDAS:A3C]",
       [](SheetTags& t) {
         EXPECT_EQ(t.page("PrintTitleRows").asText(), "$1:$3");
         // The escape \xA0 stops at "g", which is no hexadecimal digit; a letter from a to f in
         // that place would be taken into it.
         EXPECT_EQ(t.page("RightHeader").asText(), " P\xA0g.:&P/&N");
         // A3C means row 3 from column A to column C, so columns 1 to 3 must have all four edges
         // and column 4 lies outside.
         for (int c = 1; c <= 3; ++c)
           for (int edge = 1; edge <= 4; ++edge) EXPECT_EQ(t.border(cell(t.sheet, 3, c), edge).asNumber(), 1);
         EXPECT_NE(t.border(cell(t.sheet, 3, 4), 1).asNumber(), 1);
       }},
      {"[CEL(2,2):BORDA][MESCLA(A5:B6)]",
       [](SheetTags& t) {
         for (int edge = 1; edge <= 4; ++edge) EXPECT_EQ(t.border(cell(t.sheet, 2, 2), edge).asNumber(), 1);
         const auto& merges = applicationOf(t.app)->activeWorkbook()->activeSheet().merges();
         ASSERT_EQ(merges.size(), 1u);
         EXPECT_EQ(merges[0].top, 5);
         EXPECT_EQ(merges[0].right, 2);
       }},
      // Text around tags is ignored; a tag outside the list ends the line; one in
      // another letter case, or HCEL, is consumed and the line goes on.
      {"text [CEL(1,1):TEXTO:a] more [CEL(1,2):TEXTO:b]",
       [](SheetTags& t) { EXPECT_EQ(get(cell(t.sheet, 1, 2), "Value").asText(), "b"); }},
      {"[B][CEL(1,1):TEXTO:x]", [](SheetTags& t) { EXPECT_TRUE(get(cell(t.sheet, 1, 1), "Value").isNil()); }},
      {"[Font:Arial][cel(1,1):texto:x][HCEL(1)][CEL(1,2):TEXTO:y]",
       [](SheetTags& t) {
         // The tags in other letter case are recognised but not dispatched, so nothing is written,
         // and the later tag still works.
         EXPECT_TRUE(get(cell(t.sheet, 1, 1), "Value").isNil());
         EXPECT_EQ(get(cell(t.sheet, 1, 2), "Value").asText(), "y");
         // Arial is the fresh sheet's own face here, not the effect of [Font:Arial], which is
         // skipped.
         EXPECT_EQ(t.font(1, 2, "Name").asText(), "Arial");
       }},
      // An unclosed tag runs to the end of the line, filling blanks included.
      {"[CEL(1,1):TEXTO:open  ", [](SheetTags& t) { EXPECT_EQ(get(cell(t.sheet, 1, 1), "Value").asText(), "open  "); }},
      // The first opening text of the list decides the argument: here "[CEL(" is
      // removed from a tag that begins with it only after other text.
      {"x[y [CEL(1,1):TEXTO:z]", [](SheetTags& t) { EXPECT_TRUE(get(cell(t.sheet, 1, 1), "Value").isNil()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    sheet = newSheet(app, fakes.services());
    applyLineTags(c.line, sheet);
    c.check(*this);
  }
}

TEST_F(SheetTags, DatesAreReadByTheCurrentFormat) {
  // DATA reads its text by the format in force and puts the same format on the cell, so the day
  // comes first here.
  dates::setFormat("dd/mm/yy");
  applyLineTags("[CEL(1,1):DATA:25/12/26][CEL(1,2):DATA:31/02/26]", sheet);
  const Value d = get(cell(sheet, 1, 1), "Value");
  ASSERT_TRUE(d.isDate());
  EXPECT_EQ(dates::toText(d.asDate()), "25/12/26");
  EXPECT_EQ(get(cell(sheet, 1, 1), "NumberFormat").asText(), "dd/mm/yy");
  EXPECT_TRUE(get(cell(sheet, 1, 2), "Value").isNil());  // no such date: the cell stays empty
  // The format is set through a free function and is not held by the fixture, so it is changed
  // again before the test ends.
  dates::setFormat("mm/dd/yy");
}

TEST_F(SheetTags, HeaderPicturesAreTakenFromTheCurrentFolder) {
  // A one-pixel PNG.
  static const unsigned char png[] = {
      0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
      0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00,
      0x0D, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0xF0, 0x1F, 0x00, 0x05, 0x00, 0x01, 0xFF,
      0x89, 0x99, 0x3D, 0x1D, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
  // The length is given because the bytes include zeros, at which a plain C string would end. The
  // file has to exist before the tag runs, since a missing picture is refused.
  write("logo.png", std::string(reinterpret_cast<const char*>(png), sizeof png));
  // The blanks around the name are trimmed, and X names no side, so the second tag does nothing.
  applyLineTags("[LOGO(C, logo.png ][LOGO(X,logo.png]", sheet);
  const Value setup = get(sheet, "PageSetup");
  EXPECT_EQ(get(setup, "CenterHeader").asText(), "&G");
  EXPECT_EQ(get(get(setup, "CenterHeaderPicture"), "Filename").asText(), fs::currentFolder() + "/logo.png");
  EXPECT_EQ(get(setup, "LeftHeader").asText(), "");
  // A right-hand picture and [PAG] share the right header: the later one wins.
  applyLineTags("[PAG][LOGO(D,logo.png]", sheet);
  EXPECT_EQ(get(setup, "RightHeader").asText(), "&G");
}

// Row 0, a range with no end, a file that does not exist and an empty list item, which reads as
// column 0, are each refused; the error reaches the caller of applyLineTags.
TEST_F(SheetTags, ARefusedCallIsAnAutomationError) {
  for (const char* line : {"[CEL(0,1):TEXTO:x]", "[MESCLA(A1:)]", "[LOGO(C,missing.png]", "[TCOL(,2):5]"}) {
    SCOPED_TRACE(line);
    EXPECT_THROW(applyLineTags(line, sheet), RuntimeError);
  }
}

TEST_F(SheetTags, TheLoopPublishesItsTablesAndReadsEveryLine) {
  std::vector<std::string> lines = {"[CEL(1,1):TEXTO:a]", "", "[CEL(2,1):TEXTO:b]"};
  std::size_t at = 0;
  runTagLoop(
      [&](std::string& line) {
        // Only false ends the loop; the empty line in the middle is applied like the others and
        // does nothing.
        if (at == lines.size()) return false;
        line = lines[at++];
        return true;
      },
      sheet);
  EXPECT_EQ(get(cell(sheet, 2, 1), "Value").asText(), "b");
  EXPECT_EQ(vars::read("AESTILO").asArray()->size(), 10u);
  // Index 9 is the last text, so the order of the list is checked along with its size.
  EXPECT_EQ(vars::read("AESTILO").asArray()->at(9).asText(), "[CEL(");
  const Value colours = vars::read("ACORES");
  ASSERT_EQ(colours.asArray()->size(), 12u);
  EXPECT_EQ(colours.asArray()->at(3).asArray()->at(0).asText(), "AZUL CLARO");
  EXPECT_EQ(colours.asArray()->at(3).asArray()->at(1).asNumber(), 41);
}

}  // namespace
}  // namespace tavro::spreadsheet
