// What a user sees on paper: pages, pitches, margins, long records and the document's
// details, each read back from the PDF that IMP_TXT printed on the built-in printer.
#include <gmock/gmock.h>

#include <cstdlib>
#include <string>
#include <tuple>

#include "engine/function_tags/function_tags.h"
#include "engine/job/testing/pdf_raster.h"
#include "platform/printing/testing/pdf_inspect.h"
#include "print_support.h"

namespace tavro::engine {
namespace {

namespace inspect = printing::inspect;

class Fidelity : public testing::PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    registerDrawingRoutines();  // the duplex tag's routine
  }
  // Prints `report` and returns the PDF it gave ("" when none).
  std::string print(const std::string& report, const char* pitchSwitch = "/10CPI") {
    for (const auto& old : files(".pdf")) std::filesystem::remove(folder.path() + "/" + old);
    write("REL.TTM", report);
    EXPECT_EQ(IMP_TXT(Value("REL.TTM"), Value("/P:PDF"), Value(4), Value(pitchSwitch)), PrintEnd::Printed);
    auto pdfs = files(".pdf");
    return pdfs.empty() ? "" : folder.path() + "/" + pdfs[0];
  }
  static const inspect::Word* find(const std::vector<inspect::Word>& words, const std::string& text) {
    for (const auto& w : words)
      if (w.text == text) return &w;
    return nullptr;
  }
};

TEST_F(Fidelity, EveryPageBegunIsASheet) {
  struct Case { const char* what; std::string report; int pages; } cases[] = {
      {"form feed at the start", "\x0C" "abc\r\n", 2},
      {"style tags around a form feed", "[B]\x0C[\\B]abc\r\n", 2},
      {"a duplex page ended empty", "abc\x0C[DUPLEXV]\x0C" "def\r\n", 3},
      {"a form feed at the end begins none", "abc\x0C\r\n", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string pdf = print(c.report);
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(inspect::info(pdf).pages, c.pages);
  }
  print("\r\n\x0C\r\n");
  EXPECT_TRUE(files(".pdf").empty()) << "nothing drawn prints no page";
}

TEST_F(Fidelity, FormFeedsInLongRecords) {
  // 30 cpi keeps 300 characters on a landscape A3 sheet.
  const std::string config = "TAVRO.CFG[PAISAGEM][30CPI][A3][1COPIAS]";
  struct Case { const char* what; std::string report; std::vector<std::string> pages; } cases[] = {
      {"the next page gets the continuation field's 250 characters",
       std::string(9, 'a') + "\x0C" + std::string(244, 'b') + std::string(46, 'C') + "\r\n",
       {std::string(9, 'a'), std::string(244, 'b') + std::string(6, 'C')}},
      {"one in the continuation half of a row that goes on ends no page",
       std::string(254, 'A') + std::string(20, 'B') + "\x0C" + std::string(10, 'C') + "\r\nd\r\n",
       {std::string(254, 'A') + std::string(20, 'B') + "\u2640" + std::string(10, 'C') + " d"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string pdf = print(c.report + config);
    ASSERT_EQ(inspect::info(pdf).pages, static_cast<int>(c.pages.size()));
    for (std::size_t page = 0; page < c.pages.size(); ++page) {
      std::string text;
      for (const auto& w : inspect::words(pdf, static_cast<int>(page) + 1)) text += (text.empty() ? "" : " ") + w.text;
      EXPECT_EQ(text, c.pages[page]) << "page " << page + 1;
    }
  }
}

TEST_F(Fidelity, FractionalPitchesKeepTheirFraction) {
  // Ten glyphs: 48 device units each at 12.5 cpi, 80 at 7.5.
  struct Case { const char* what; std::string report; const char* pitchSwitch; int width; } cases[] = {
      {"configuration line", "AAAAAAAAAA\r\nTAVRO.CFG[12.5CPI][1COPIAS]", "/10CPI", 480},
      {"pitch switch", "AAAAAAAAAA\r\n", "/12.5CPI", 480},
      {"function tag", "[*CPI(12.5)]AAAAAAAAAA\r\n", "/10CPI", 480},
      {"function tag, 7.5", "[*CPI(7.5)]AAAAAAAAAA\r\n", "/10CPI", 800},
      {"function tag, array", "[*CPI({1,12.5})]AAAAAAAAAA\r\n", "/10CPI", 480},
      {"kept across a page end", "[*CPI(12.5)]x\x0C\r\nAAAAAAAAAA\r\n", "/10CPI", 480},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string pdf = print(c.report, c.pitchSwitch);
    const int page = inspect::info(pdf).pages;
    const auto words = inspect::words(pdf, page);
    const auto* w = find(words, "AAAAAAAAAA");
    ASSERT_NE(w, nullptr);
    EXPECT_NEAR(w->xMax - w->xMin, c.width, 2);
  }
}

TEST_F(Fidelity, FractionalMarginsAreFractionsOfACharacter) {
  // 10 cpi: 2.5 characters are 150 device units; A4 is 4961 wide.
  const std::string pdf = print("Esq\r\n[R]Dir\r\nTAVRO.CFG[10CPI][1.5,0,2.5,2.5MARGEM][A4][1COPIAS]");
  auto words = inspect::words(pdf);
  const auto* left = find(words, "Esq");
  const auto* right = find(words, "Dir");
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  EXPECT_NEAR(left->xMin, 150, 2);
  EXPECT_NEAR(right->xMax, 4961 + 1 - 150, 3);
}

TEST_F(Fidelity, TheContinuationOfThePageEndingRecordBeginsTheNextPage) {
  // 30 cpi keeps 300 characters on a landscape A3 sheet; at 6 lines per inch row 70 ends
  // page 1.
  std::string report;
  for (int row = 1; row < 70; ++row)
    report += (row == 5 ? std::string(254, 'C') + "DDDD" : "L" + std::to_string(row)) + "\r\n";
  report += std::string(254, 'A') + std::string(46, 'B') + "\r\nFim\r\nTAVRO.CFG[PAISAGEM][30CPI][A3][1COPIAS]";
  const std::string pdf = print(report);
  ASSERT_EQ(inspect::info(pdf).pages, 2);
  auto first = inspect::words(pdf, 1);
  EXPECT_NE(find(first, std::string(254, 'C') + "DDDD"), nullptr) << "other records go on on their row";
  EXPECT_NE(find(first, std::string(254, 'A')), nullptr);
  auto second = inspect::words(pdf, 2);
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[0].text, std::string(46, 'B'));
  EXPECT_EQ(second[1].text, "Fim");
  EXPECT_NEAR(second[0].yMax, 100, 3) << "its first line";
  EXPECT_NEAR(second[1].yMax, 200, 3);
}

TEST_F(Fidelity, TheDocumentsDetails) {
  const std::string pdf = print("abc\r\n[ARIAL]Texto\r\n");
  // Text boxes are the character cells: Courier New 12 points is 113 units tall on row 1,
  // Arial 112 on row 2.
  auto words = inspect::words(pdf);
  ASSERT_EQ(words.size(), 2u);
  EXPECT_NEAR(words[0].yMax, 100, 2);
  EXPECT_NEAR(words[0].yMax - words[0].yMin, 113, 2);
  EXPECT_NEAR(words[1].yMax, 200, 2);
  EXPECT_NEAR(words[1].yMax - words[1].yMin, 112, 2);
  const std::string info = inspect::run({"pdfinfo", pdf});
  EXPECT_THAT(info, ::testing::ContainsRegex("Title: +REL.TTM"));
  // Type 3 fonts with font descriptors are a 1.5 feature.
  EXPECT_THAT(info, ::testing::ContainsRegex("PDF version: +1.5"));
}

// Styles and colours as the paper shows them: pixels of the page at 300 dpi, without
// smoothing. Row r of the report has its cells' bottom at r x 100 device units.
TEST_F(Fidelity, StylesAndColoursOnThePaper) {
  const std::string pdf = print(
      "[*FON('MONOTYPE CORSIVA')]IIIIIIIIII\r\n"       // 1: a face without a bold of its own
      "[*FON('MONOTYPE CORSIVA')][B]IIIIIIIIII\r\n"    // 2: its bold, made from the outlines
      "[*FON('COURIER NEW')]ab cd\r\n"                 // 3
      "[U]ab cd[\\U]\r\n"                             // 4: the line runs under the blank too
      "[COLOR:B]\xDB[COLOR:G]\xDB[COLOR:BG]\xDB[COLOR:R]\xDB[COLOR:RB]\xDB[COLOR:GR]\xDB"
      "[COLOR:GR+]\xDB[COLOR:W]\xDB[COLOR:N]\xDB[COLOR:N]\r\n"  // 5
      "\r\n\r\n\r\n\r\n"
      // A face without an italic, whose deep descent puts each glyph far above its row.
      "[*FON('DEJAVU MATH TEX GYRE')]l\r\n"            // 10
      "\r\n\r\n\r\n"
      "[*FON('DEJAVU MATH TEX GYRE')][I]l\r\n");       // 14: slanted
  ASSERT_FALSE(pdf.empty());
  const testing::Raster page = testing::rasterOf(pdf, folder.path() + "/page", 300, 0, 0, 2000, 1500, true);
  auto dark = [&](int x, int y) { return page.at(x / 2, y / 2, 0) < 128 && page.at(x / 2, y / 2, 1) < 128; };
  auto darkIn = [&](int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y < y2; y += 2)
      for (int x = x1; x < x2; x += 2) n += dark(x, y);
    return n;
  };
  const int regular = darkIn(0, 0, 2000, 100), bold = darkIn(0, 100, 2000, 200);
  EXPECT_GT(regular, 0);
  EXPECT_GT(bold, regular * 6 / 5) << "bold strokes are heavier";

  // The stroke of the "l" printed on a row: its leftmost ink at 30 % and at 70 % of its
  // height, within the 400 units above the row.
  auto lean = [&](int row) {
    int top = -1, foot = -1;
    for (int y = row * 100 - 400; y < row * 100; y += 2)
      if (darkIn(0, y, 200, y + 2) > 0) foot = y, top = top < 0 ? y : top;
    if (top < 0) return -1000;
    auto leftmost = [&](int y) {
      for (int x = 0; x < 200; x += 2)
        if (dark(x, y)) return x;
      return -1;
    };
    const int h = foot - top;
    return leftmost(top + h * 3 / 10) - leftmost(top + h * 7 / 10);
  };
  EXPECT_LE(std::abs(lean(10)), 2) << "upright";
  EXPECT_GE(lean(14), 6) << "the italic leans right";

  // Under the blank between the words (x 120 to 180), below the baseline.
  EXPECT_EQ(darkIn(125, 270, 175, 300), 0) << "no line without the tag";
  EXPECT_GT(darkIn(125, 370, 175, 400), 0) << "the underline under the text";

  using RGB = std::tuple<int, int, int>;
  const RGB colours[] = {{0, 0, 133},   {0, 133, 0},   {0, 133, 133}, {133, 0, 0}, {133, 0, 133},
                         {133, 133, 0}, {255, 255, 0}, {198, 198, 198}, {1, 1, 1}};
  for (int i = 0; i < 9; ++i) {
    const int x = (60 * i + 30) / 2, y = (500 - 50) / 2;
    EXPECT_EQ(RGB(page.at(x, y, 0), page.at(x, y, 1), page.at(x, y, 2)), colours[i]) << "colour tag " << i + 1;
  }
}

}  // namespace
}  // namespace tavro::engine
