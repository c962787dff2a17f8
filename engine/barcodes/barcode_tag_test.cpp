/*
 * Runs barcode tags on a recording print surface and checks the marks they leave: filled runs,
 * texts, and the position, font and background mode afterwards. A tag string goes through the
 * function tag parser to CB, and bars() then reduces the recorded fills to a bounding box, the
 * narrowest run and the run heights. The recorder gathers marks until a test clears it, so loops
 * that measure one symbol at a time empty it before each tag. Two tests bypass the tag text: one
 * calls barcodeFlags, the other BARRAS with a hand-built argument list.
 */
#include "engine/barcodes/barcode_tag.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/job/testing/drawing_fixture.h"
#include "engine/tags/function_call.h"
#include "runtime/error.h"

namespace tavro::engine {
namespace {

using Kind = printing::Mark::Kind;

class BarcodeTag : public testing::DrawingJob {
 protected:
  // A "[*CB(...)]" tag as a job carries it out: its literal arguments to CB, a failure
  // to the default error handler.
  void runBarcodeTag(std::string_view tag) {
    // A string that does not parse to a barcode call fails here, but ASSERT_TRUE returns from this
    // helper alone: the calling test goes on to its own checks.
    std::optional<FunctionCall> call = parseFunctionTag(tag);
    ASSERT_TRUE(call && call->op == FunctionOp::Barcode) << tag;
    withDefaultHandler([&] { CB(call->args, job); });
  }
  // Sizes are differences of recorded edges (x2 - x, y2 - y), so they are whole pixels. `heights`
  // holds each distinct run height once, in drawing order, which makes front() the height of the
  // first run drawn.
  struct Bars {
    int count = 0;
    int left = 0, top = 0, right = 0, bottom = 0;  // the bounding box of the runs
    int narrowest = 0;
    std::vector<int> heights;
  };
  Bars bars() const {
    Bars b;
    auto fills = marks(Kind::Fill);
    // With no fills every field stays 0. Without this return the INT32 start values below would
    // come back as the bounding box.
    if (fills.empty()) return b;
    b.count = static_cast<int>(fills.size());
    b.left = b.top = INT32_MAX;
    b.right = b.bottom = INT32_MIN;
    b.narrowest = INT32_MAX;
    for (const auto& f : fills) {
      b.left = std::min(b.left, f.x), b.top = std::min(b.top, f.y);
      b.right = std::max(b.right, f.x2), b.bottom = std::max(b.bottom, f.y2);
      b.narrowest = std::min(b.narrowest, f.x2 - f.x);
      if (std::find(b.heights.begin(), b.heights.end(), f.y2 - f.y) == b.heights.end()) b.heights.push_back(f.y2 - f.y);
      // Checked in the helper, so every test that measures bars also checks that they are black.
      EXPECT_EQ(f.colour, 0u);
    }
    return b;
  }
  std::vector<printing::Mark> texts() const { return rec.recorder->texts(); }
};

TEST_F(BarcodeTag, ModuleWidthAndRowHeightFollowTheFactors) {
  // The module is 7.2 pixels times the fourth argument, and a linear symbol is 16 modules high: 16
  // * 7.2 = 115.2, plus one pixel, cut to 116. With factor 2 and height 3 it is 691.2 + 1, cut to
  // 692. A QR or Data Matrix row is one module high (36 + 1 = 37, 7.2 + 1 cut to 8) and a PDF417
  // row three (21.6 + 1 cut to 22). Positions round to the nearest pixel: 1000.6 becomes 1001.
  struct Case {
    const char* tag;
    double modules;  // symbol width in modules
    double moduleWidth;
    int runHeight;   // whole row height plus one pixel
    int left, top;
  } cases[] = {
      {"[*CB('789136043123',{1000,900},'EAN13')]", 95, 7.2, 116, 1000, 900},
      {"[*CB('789136043123',{1000,900},'EAN13',0.5)]", 95, 3.6, 58, 1000, 900},
      {"[*CB('789136043123',{1000,900},'EAN13','2',,3)]", 95, 14.4, 692, 1000, 900},
      {"[*CB('1234567',{1000,900},'EAN8',1,,0.5)]", 67, 7.2, 58, 1000, 900},
      {"[*CB('12345678',{1000.6,900.4},'ITF',0.5,.F.,4,,,,5)]", 0, 3.6, 231, 1001, 900},
      {"[*CB('x',{,500},'QRCODE',5)]", 21, 36, 37, 300, 500},
      {"[*CB('x',{,500},'QRCODE',5,,9)]", 21, 36, 37, 300, 500},  // no height factor
      {"[*CB('TAVRO',{100,200},'DATAMATRIX')]", 0, 7.2, 8, 100, 200},
      {"[*CB('TAVRO',{100,200},'PDF417',1,,9)]", 0, 7.2, 22, 100, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    // bars() measures everything in the recorder, so marks left by the case before would widen the
    // bounding box.
    rec.recorder->marks.clear();
    runBarcodeTag(c.tag);
    Bars b = bars();
    ASSERT_GT(b.count, 0);
    EXPECT_EQ(b.left, c.left);
    EXPECT_EQ(b.top, c.top);
    // A case with 0 modules leaves the symbol width unchecked and tests the corner, the narrowest
    // run and the height.
    if (c.modules > 0) {
      EXPECT_NEAR(b.right - b.left, c.modules * c.moduleWidth, 1.0);
    }
    // Edges fall on whole pixels, so a 7.2-pixel module is drawn 7 or 8 wide; the narrowest run is
    // the module width cut down, 7 here and 3 for a module of 3.6.
    EXPECT_EQ(b.narrowest, static_cast<int>(c.moduleWidth));
    ASSERT_FALSE(b.heights.empty());
    EXPECT_EQ(b.heights.front(), c.runHeight);
  }
}

TEST_F(BarcodeTag, StackedRowsOverlapByOnePixel) {
  runBarcodeTag("[*CB('TAVRO',{100,200},'PDF417')]");
  auto fills = marks(Kind::Fill);
  ASSERT_FALSE(fills.empty());
  // Distinct tops in order of first appearance. The comparison by index below therefore also needs
  // the rows to be drawn from top to bottom.
  std::vector<int> tops;
  for (const auto& f : fills)
    if (std::find(tops.begin(), tops.end(), f.y) == tops.end()) tops.push_back(f.y);
  ASSERT_GE(tops.size(), 3u);
  // Each top is rounded from the exact 21.6-pixel pitch, not added up from rounded rows: 200, 222,
  // 243, 265. The steps alternate between 22 and 21 pixels and no error builds up down the symbol.
  for (std::size_t i = 0; i < tops.size(); ++i) EXPECT_EQ(tops[i], static_cast<int>(200 + i * 21.6 + 0.5));
  EXPECT_EQ(fills.front().y2, 200 + 22);  // reaches one pixel into the next row
}

TEST_F(BarcodeTag, OptionsSetTheCheckCharacterAndTheWideToNarrowRatio) {
  // Code 39 "*A*": three characters of six narrow and three wide elements and two
  // narrow gaps; a check character adds one of each.
  auto code39 = [](double ratio, bool check) { return check ? 27 + 12 * ratio : 20 + 9 * ratio; };
  // Codabar "A1A": two guards of four narrow and three wide, a digit of five and two.
  auto codabar = [](double ratio) { return 15 + 8 * ratio; };
  // Worked through for 'A' in Code 39: ratio 2 without a check character gives 20 + 9 * 2 = 38
  // modules, or 273.6 pixels, and with one 27 + 12 * 2 = 51. Options 2 and 5 both ask for ratio
  // 2.5, but option 2 adds the check character. Codabar "1" shrinks from 39 modules to 31 when
  // option 0 replaces its default.
  struct Case {
    const char* tag;
    double modules;
  } cases[] = {
      {"[*CB('A',{0,0},'CODE39')]", code39(2, false)},
      {"[*CB('A',{0,0},'CODE39',,,,,,,0)]", code39(2, false)},
      {"[*CB('A',{0,0},'CODE39',,,,,,,1)]", code39(2, true)},
      {"[*CB('A',{0,0},'CODE39',,,,,,,2)]", code39(2.5, true)},
      {"[*CB('A',{0,0},'CODE39',,,,,,,3)]", code39(3, true)},
      {"[*CB('A',{0,0},'CODE39',,,,,,,4)]", code39(3, false)},
      {"[*CB('A',{0,0},'CODE39',,,,,,,5)]", code39(2.5, false)},
      {"[*CB('A',{0,0},'CODE39',,,,,,,65)]", code39(2.5, true)},  // a flag word itself
      {"[*CB('1',{0,0},'CODABAR')]", codabar(3)},                 // absent: ratio 3:1
      {"[*CB('1',{0,0},'CODABAR',,,,,,,0)]", codabar(2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    rec.recorder->marks.clear();
    runBarcodeTag(c.tag);
    Bars b = bars();
    EXPECT_NEAR(b.right - b.left, c.modules * 7.2, 1.0);
  }
}

TEST_F(BarcodeTag, FlagWordOfEachOption) {
  // The words combine 1 for the check character, 64 for ratio 2.5 and 128 for ratio 3, so option 2
  // is 64 + 1 = 65. An explicit 0 for Codabar is not the same as no option: it gives 0, not 128.
  // Type names match in any letter case.
  struct Case {
    const char* type;
    std::optional<double> option;
    unsigned flags;
  } cases[] = {
      {"EAN13", std::nullopt, 0}, {"code11", std::nullopt, 128}, {"Codabar", std::nullopt, 128},
      {"CODE39", 0, 0},           {"CODE39", 1, 1},              {"CODE39", 2, 65},
      {"CODE39", 3, 129},         {"CODE39", 4, 128},            {"CODE39", 5, 64},
      {"CODE39", 129, 129},       {"CODABAR", 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(barcodeFlags(c.type, c.option), c.flags) << c.type;
}

TEST_F(BarcodeTag, HumanReadableTextsStandWhereTheLayoutPutsThem) {
  // Character and line height are read before a tag runs, so the expected rows rest on the body
  // font and not on the 4-point font of the texts themselves.
  const int c0 = surface().CharHeight();
  const int lh = surface().LineHeight();
  // 115.2 is the symbol height at factor 1. A different height factor in a case would need its own
  // row.
  const int y2 = static_cast<int>(900 + c0 + 115.2 - lh + 15);
  struct Text {
    std::string text;
    int x;  // -1: right after the text before it plus `gap`
    int gap;
    int y;
  };
  // An odd count of ITF digits gets a leading zero, as the symbology encodes digits in pairs:
  // 1234567 is printed as 01234567. The first EAN-13 digit stands left of the bars, at 1000 - 40 =
  // 960, and a tenth of a line higher than the other two groups.
  struct Case {
    const char* tag;
    std::vector<Text> texts;
  } cases[] = {
      // P = 10 and G = 40 with the 10-pitch body font. The check digit of 789136043123
      // by the EAN-13 rule is 7.
      {"[*CB('789136043123',{1000,900},'EAN13')]",
       {{"7", 960, 0, static_cast<int>(y2 - lh / 10.0)}, {"891360", -1, 90, y2}, {"431237", -1, 40, y2}}},
      {"[*CB('1234567',{1000,900},'EAN8')]", {{"1234", 1080, 0, y2}, {"5670", -1, 40, y2}}},
      {"[*CB(123456,{1000,900},'CODE128')]", {{"123456", 1010, 0, y2}}},
      {"[*CB('12345678',{1000,900},'CODE39',,,,,,,1)]", {{"12345678", 1010, 0, y2}}},  // no check char
      {"[*CB('1234567',{1000,900},'ITF')]", {{"01234567", 1010, 0, y2}}},
      {"[*CB('x',{1000,900},'QRCODE')]", {}},
      {"[*CB('789136043123',{1000,900},'EAN13',,.F.)]", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    rec.recorder->marks.clear();
    runBarcodeTag(c.tag);
    auto got = texts();
    // Fatal on purpose: the loop indexes both lists, and a case with no texts must end with none
    // recorded.
    ASSERT_EQ(got.size(), c.texts.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      const Text& want = c.texts[i];
      EXPECT_EQ(got[i].text, want.text);
      // An x of -1 looks at the text before it, so it cannot be used for the first text of a case.
      EXPECT_EQ(got[i].x, want.x < 0 ? got[i - 1].x2 + want.gap : want.x) << want.text;
      EXPECT_EQ(got[i].y, want.y) << want.text;
      EXPECT_EQ(std::tuple(got[i].points, got[i].widthNum, got[i].widthDen, got[i].charset),
                std::tuple(4.0, 1, 17, 255));
      EXPECT_EQ(got[i].askedFace, "Courier New");
      EXPECT_TRUE(got[i].opaque);  // paints over the lower ends of the bars
    }
  }
}

TEST_F(BarcodeTag, DescriptionStandsAboveEanSymbolsOnly) {
  // The text flag is off, so the description is the one text left; it starts at the symbol's own
  // corner. Its bytes reach the surface unchanged, \x82 included.
  runBarcodeTag("[*CB('789136043123',{1000,900},'EAN13',,.F.,,'Caf\x82 torrado')]");
  auto got = texts();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].text, "Caf\x82 torrado");
  EXPECT_EQ(std::pair(got[0].x, got[0].y), std::pair(1000, 900));
  EXPECT_EQ(got[0].points, 4.0);
  rec.recorder->marks.clear();
  // The same kind of description with Code 128 is dropped without a message.
  runBarcodeTag("[*CB('123',{1000,900},'CODE128',,.F.,,'Caf\x82')]");
  EXPECT_TRUE(texts().empty());
  rec.recorder->marks.clear();
  runBarcodeTag("[*CB('123',{1000,900},'EAN13',,,,'Sem barras')]");  // wrong length: still printed
  got = texts();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].text, "Sem barras");
  EXPECT_TRUE(marks(Kind::Fill).empty());
}

TEST_F(BarcodeTag, StateComesBackAfterTheSymbol) {
  struct Case {
    printing::FontChange before;
    std::pair<int, int> width;
    double pitch;  // NCPI afterwards
  } cases[] = {
      {{.face = "Arial", .points = 9, .width = std::pair{1, 12}, .weight = 700, .charset = 2}, {1, 12}, 12},
      {{.face = "WINGDINGS", .width = std::pair{1, 10}, .charset = 2}, {1, 10}, 10},
      {{.width = std::pair{2, 25}}, {2, 25}, 12.5},
  };
  for (const Case& c : cases) {
    // The changes build on one another: the third case names no face or charset and starts from
    // what the second left behind. Hence the comparison with a copy of the font spec taken just
    // before the tag.
    surface().SetFont(c.before);
    const auto before = surface().font().spec;
    surface().SetPos(700, 1500);
    // 99 matches none of the expected pitches, so the check below passes only if the tag writes
    // the variable again, from the restored width: 25 / 2 = 12.5 for the last case.
    vars::assign(jobvar::kPitch, Value(99));
    runBarcodeTag("[*CB('789136043123',,'EAN13',,,,'Descri\x87\xC6o')]");
    const auto& after = surface().font().spec;
    EXPECT_EQ(std::pair(surface().PosX(), surface().PosY()), std::pair(700, 1500));
    EXPECT_EQ(after.face, before.face);
    EXPECT_EQ(after.points, before.points);
    EXPECT_EQ(surface().FontWidth(), c.width);
    EXPECT_EQ(after.weight, before.weight);
    EXPECT_EQ(after.charset, 255);  // the job's set replaces a symbol set
    EXPECT_EQ(surface().bkMode(), 1);
    EXPECT_EQ(vars::lookup(jobvar::kPitch), Value(c.pitch));
    // Marks are not cleared between the cases; the check still holds because all three symbols
    // start at row 1500.
    EXPECT_EQ(bars().top, 1500);  // the default position is the current one
  }
}

TEST_F(BarcodeTag, CodesThatCannotBeEncodedDrawNothingQuietly) {
  // The causes differ: too few digits, thirteen digits ending in 5 where the EAN-13 rule gives 7,
  // lower case in Code 39, a letter in ITF, and an empty code. The result is the same for all: no
  // bars, no text, no message and an unmoved position.
  for (const char* tag : {"[*CB('123',,'ean13')]", "[*CB('7891360431235',,'EAN13')]", "[*CB('abc',,'CODE39')]",
                          "[*CB('12A',,'ITF')]", "[*CB('',,'CODE128')]"}) {
    rec.recorder->marks.clear();
    surface().SetPos(500, 600);
    runBarcodeTag(tag);
    EXPECT_TRUE(marks(Kind::Fill).empty()) << tag;
    EXPECT_TRUE(texts().empty()) << tag;
    EXPECT_EQ(std::pair(surface().PosX(), surface().PosY()), std::pair(500, 600)) << tag;
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(BarcodeTag, UnknownTypesAreNamedInAMessageBox) {
  struct Case {
    const char* tag;
    // The message shows the name in upper case, whatever the tag wrote. A name that is merely the
    // start of a symbology, such as code1, does not match.
    const char* message;
  } cases[] = {
      {"[*CB('123',,'XYZ')]", "Invalid barcode type XYZ"},
      {"[*CB('123',,'code1')]", "Invalid barcode type CODE1"},
      {"[*CB('123',,'')]", "Invalid barcode type "},
  };
  for (const Case& c : cases) {
    messages.clear();
    surface().SetPos(500, 600);
    runBarcodeTag(c.tag);
    ASSERT_EQ(messages.size(), 1u) << c.tag;
    EXPECT_EQ(messages[0], std::vector<std::string>{c.message});
    // The recorder is not cleared in this loop, as nothing may have been drawn by any case so far.
    EXPECT_TRUE(rec.recorder->marks.empty());
    EXPECT_EQ(std::pair(surface().PosX(), surface().PosY()), std::pair(500, 600));
    EXPECT_EQ(surface().bkMode(), 1);
  }
  // Matching goes the other way round: the given name may be longer than the symbology, so ean130
  // draws an EAN-13 symbol.
  runBarcodeTag("[*CB('789136043123',,'ean130')]");  // the first name it begins with
  EXPECT_FALSE(marks(Kind::Fill).empty());
}

TEST_F(BarcodeTag, BarrasTakesTheSurfaceAndItsOwnDefaults) {
  // The column 4000 must not be used: an absent x means 300, while an absent y takes the current
  // row, 1234. The position then stays at the symbol's corner.
  surface().SetPos(4000, 1234);
  std::vector<Value> args = {vars::lookup(jobvar::kPrinter).value(), Value(), Value(), Value(1), Value("code128"),
                             Value("AB"), Value(), Value(), Value(1), Value(false), Value(1)};
  BARRAS(args, job);
  Bars b = bars();
  EXPECT_EQ(std::pair(b.left, b.top), std::pair(300, 1234));
  EXPECT_EQ(std::pair(surface().PosX(), surface().PosY()), std::pair(300, 1234));
  std::vector<Value> noPrinter = args;
  // A plain string is not a print surface, even in the first argument, and raises a runtime error.
  noPrinter[0] = Value("PRN");
  EXPECT_THROW(BARRAS(noPrinter, job), RuntimeError);
  std::vector<Value> noHeight = args;
  // Index 8 is the height factor. BARRAS has no default for it, unlike x, y, flags and
  // description, which are absent in the call that succeeds.
  noHeight[8] = Value();
  EXPECT_THROW(BARRAS(noHeight, job), RuntimeError);
}

}  // namespace
}  // namespace tavro::engine
