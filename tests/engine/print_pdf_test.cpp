// Reports printed with IMP_TXT on the built-in PDF printer, read back with poppler.
#include <gmock/gmock.h>

#include <cmath>
#include <tuple>

#include "engine/job/testing/pdf_raster.h"
#include "platform/printing/testing/pdf_inspect.h"
#include "print_support.h"

namespace tavro::engine {
namespace {

namespace inspect = printing::inspect;
using ::testing::HasSubstr;

// Prints small reports to PDF files and measures the result: word boxes and page sizes for the
// layout, pixels for the drawing tags. A test writes its report, runs IMP_TXT, and gets the path
// of the document from printed(), which expects exactly one PDF in the folder. Positions are in
// device units of 1/600 inch, while page sizes are in points.
class PdfPrint : public testing::PrintTest {
 protected:
  std::string printed() {
    auto pdfs = files(".pdf");
    EXPECT_EQ(pdfs.size(), 1u);
    return pdfs.empty() ? "" : folder.path() + "/" + pdfs[0];
  }
  // Returns the first word with this exact text, as a reference into the caller's vector, which
  // must outlive it. A missing word is a non-fatal failure and gives an empty box at zero, so the
  // remaining checks still run.
  static const inspect::Word& word(const std::vector<inspect::Word>& words, const std::string& text) {
    for (const auto& w : words)
      if (w.text == text) return w;
    ADD_FAILURE() << "no word " << text;
    static const inspect::Word none{"", 0, 0, 0, 0};
    return none;
  }
};

TEST_F(PdfPrint, ConfigurationTagsAndPagesReachThePaper) {
  write("REL.TTM",
        "[R]Direita[L]\r\n"
        "[17CPI]ABCDEFGHIJKLMNOPQ\r\n"
        "[12CPI][LS8]Oito1\r\n"
        "Oito2\r\n"
        "[B]Negrito[\\B] [ARIAL]Arial[COURIER]\x0C\r\r\n"
        "Pagina2\r\n"
        "TAVRO.CFG[PAISAGEM][12CPI][3,2,5,5MARGEM][2TINTA][A4][1COPIAS]");
  // The configuration line asks for 12 cpi and must win over the /10CPI switch, as the margins
  // measured below show.
  ASSERT_EQ(IMP_TXT(Value("REL.TTM"), Value("/P:PDF"), Value(4), Value("/10CPI")), PrintEnd::Printed);

  const std::string pdf = printed();
  inspect::Info info = inspect::info(pdf);
  EXPECT_EQ(info.pages, 2);
  EXPECT_NEAR(info.width, 841.9, 1) << "landscape A4";
  EXPECT_NEAR(info.height, 595.3, 1);

  auto words = inspect::words(pdf, 1);
  // At 12 cpi a character is 600 / 12 = 50 units, so each side margin is 250 and the right edge
  // falls at 6767 on the long side of A4.
  const double left = 5 * 50, right = 7016 + 1 - 5 * 50;  // five characters at 12 cpi
  EXPECT_NEAR(word(words, "Direita").xMax, right, 3) << "[R] ends at the right margin";
  const auto& pitch17 = word(words, "ABCDEFGHIJKLMNOPQ");
  EXPECT_NEAR(pitch17.xMin, left, 3);
  // The integer division is meant: 600 / 17 gives 35, and 17 glyphs take 595 units. Unrounded they
  // would take 600, outside the tolerance of 3.
  EXPECT_NEAR(pitch17.xMax - pitch17.xMin, 17 * (600 / 17), 3) << "17 glyphs of 1/17 inch, whole device units";
  EXPECT_NEAR(word(words, "Oito2").yMax - word(words, "Oito1").yMax, 600.0 / 8, 2) << "eight lines per inch";
  EXPECT_NEAR(word(words, "Oito1").xMax - word(words, "Oito1").xMin, 5 * 50, 3) << "back at 12 cpi";
  EXPECT_LT(word(words, "Direita").yMax, pitch17.yMax);

  auto second = inspect::words(pdf, 2);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].text, "Pagina2");
  // Page 2: its rows start after the three margin lines, one row lower for the CR.
  EXPECT_NEAR(second[0].xMin, left, 3);

  const std::string fonts = inspect::fonts(pdf);
  EXPECT_THAT(fonts, HasSubstr("LiberationMono-Bold"));
  EXPECT_THAT(fonts, HasSubstr("LiberationSans"));
  EXPECT_THAT(files(".TTM"), ::testing::ElementsAre("REL.TTM"));
  // No table file may be left in the folder after the print.
  EXPECT_TRUE(files(".DBF").empty());
}

TEST_F(PdfPrint, RowsStandOnTheirLines) {
  // Row r of the report stands on line NCAB + r + 1: one line of text, one blank row.
  write("R.TTM", "Um\r\n\r\nTres\r\nTAVRO.CFG[10CPI][2,0,0,0MARGEM][1COPIAS]");
  ASSERT_EQ(IMP_TXT(Value("R.TTM"), Value("/P:PDF"), Value(4), Value("/10CPI")), PrintEnd::Printed);
  const std::string pdf = printed();
  EXPECT_NEAR(inspect::info(pdf).width, 595.3, 1) << "portrait, the printer's own paper";
  auto words = inspect::words(pdf, 1);
  const auto& one = word(words, "Um");
  const auto& three = word(words, "Tres");
  EXPECT_NEAR(three.yMax - one.yMax, 200, 2);
  EXPECT_GT(one.yMax, 300 - 40) << "below the two margin lines";
  EXPECT_LT(one.yMax, 300 + 40);
  EXPECT_NEAR(one.xMin, 0, 3);
}

TEST_F(PdfPrint, FunctionTagsInTheReportDrawOnThePage) {
  write("DESENHO.TTM",
        "[*FILLRECT(10,100,4940,200,8716288)]Texto\r\n"
        "[*FILLRECT(300,400,1500,1000,255)][*BOX(600,500,1200,900)]\r\n"
        "[*box(2000,400,3000,1000)][*FILLRECT(2000,400,3000,1000,255)]\r\n");
  ASSERT_EQ(IMP_TXT(Value("DESENHO.TTM"), Value("/P:PDF"), Value(4), Value("/10CPI")), PrintEnd::Printed);
  const testing::Raster page = testing::rasterOf(printed(), folder.path() + "/page", 150, 0, 0, 4960, 1100, true);
  using RGB = std::tuple<int, int, int>;
  // The colour numbers hold red in the lowest byte and blue in the third: 8716288 is 0x850000,
  // which gives blue 0x85, and 255 is pure red.
  const RGB white{255, 255, 255}, blue{0, 0, 0x85}, red{255, 0, 0};
  const struct {
    const char* what;
    int x, y;
    RGB colour;
  } samples[] = {
      {"blue band", 2000, 150, blue},
      {"above the band", 2000, 60, white},
      {"red square", 400, 450, red},
      {"white box over it", 900, 700, white},
      {"lower-case box draws nothing", 2500, 700, red},
  };
  for (const auto& s : samples) {
    // The raster has 150 dots per inch, so one pixel covers 4 device units: the sample at 2000,
    // 150 reads pixel 500, 37.
    const RGB got{page.at(s.x / 4, s.y / 4, 0), page.at(s.x / 4, s.y / 4, 1), page.at(s.x / 4, s.y / 4, 2)};
    EXPECT_EQ(got, s.colour) << s.what;
  }
}

TEST_F(PdfPrint, AnEmptyReportPrintsNoDocument) {
  write("VAZIO.TTM", "\r\n\r\n");
  // A report with only blank rows still counts as Printed, so the missing file is the only sign.
  // printed() is not used here because it expects one PDF.
  EXPECT_EQ(IMP_TXT(Value("VAZIO.TTM"), Value("/P:PDF"), Value(4), Value("/10CPI")), PrintEnd::Printed);
  EXPECT_TRUE(files(".pdf").empty());
}

}  // namespace
}  // namespace tavro::engine
