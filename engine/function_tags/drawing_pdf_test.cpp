// Drawing, picture and barcode tags printed on the built-in PDF printer and read back
// from the page: pixels with pdftoppm, pictures with pdfimages, symbols with free readers.
#include <cups/cups.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <regex>

#include "engine/function_tags/function_tags.h"
#include "engine/job/testing/drawing_fixture.h"
#include "engine/job/testing/pdf_raster.h"
#include "platform/barcode/testing/reader_harness.h"
#include "platform/outcome/testing/succeeded.h"
#include "platform/printing/print_jobs.h"
#include "platform/printing/printers.h"
#include "platform/printing/testing/image_files.h"
#include "platform/printing/testing/pdf_inspect.h"

namespace tavro::engine {
namespace {

using ::testing::Contains;
namespace inspect = printing::inspect;
namespace readers = barcode::testing;

using testing::Raster;

// Opens a real PDF surface for each test. The output directory and the CUPS server are set before
// the surface is opened, and the job starts on that surface last. Tests draw with runFunctionTag,
// call print() once to finish the file, and then examine the PDF with outside tools.
class PdfPage : public ::testing::Test {
 protected:
  PdfPage() : frame_("IMP_TXT") {
    setenv("TAVRO_PDF_DIR", dir.path().c_str(), 1);
    cupsSetServer("/nonexistent/cups.sock");  // no queues: the built-in printer only
    surface = printing::openPrintSurface(printing::kPdfPrinter);
    testing::startJob(surface);
  }
  // The body runs before the members are destroyed, so the job variables are cleared while the
  // routine frame and the surface still exist.
  ~PdfPage() override { vars::clearAll(); }

  // Destroy ends the job, and the path is read after it. All drawing must come before this call.
  std::string print() {
    EXPECT_TRUE(succeeded(surface->Destroy()));
    return printing::lastPdfPath();
  }
  Raster raster(const std::string& pdf, int dpi, int x, int y, int w, int h, bool colour, const std::string& name) {
    return testing::rasterOf(pdf, dir / name, dpi, x, y, w, h, colour);
  }

  // Declared first and so destroyed last, after the surface that writes into it.
  inspect::ScratchDir dir;
  std::shared_ptr<printing::PrintSurface> surface;
  const JobServices job = systemJobServices();

 private:
  RoutineFrame frame_;
};

TEST_F(PdfPage, ShapesAndPicturesLandWhereTheTagsPutThem) {
  namespace pictures = printing::image_files;
  // The second file is a JPEG under a .BMP name: the picture tag has to go by the content, which
  // the pdfimages check below confirms.
  pictures::write(dir / "LOGO.PNG", pictures::png(5, 5));  // grey 0x40
  pictures::write(dir / "FOTO.BMP", pictures::jpeg(8, 6));
  // Colours carry red in the low byte and blue in the high one: 255 is pure red, and 8716288 is
  // 0x850000, blue 0x85. The order matters, since each red rectangle lies under a shape and shows
  // whether that shape fills its inside: BOX and ELLIPSE cover it with white, ARC leaves it red.
  // The pen is 12 pixels wide, three pixels of the 150 dpi raster, so a sample on an outline does
  // not hang on a single pixel.
  const std::string tags[] = {
      "[*FILLRECT(10,100,4940,200,8716288)]",  // a blue band
      "[*FILLRECT(300,400,1500,1000,255)]",    // red, then covered by the box
      "[*SETPEN(0,12,0)]",
      "[*BOX(300,400,1500,1000)]",
      "[*LINE(300,1200,4000,1200)]",
      "[*FILLRECT(300,1400,1500,2000,255)]",
      "[*ELLIPSE(300,1400,1500,2000)]",
      "[*FILLRECT(1800,1400,3000,2000,255)]",
      "[*ARC(1800,1400,3000,2000)]",
      "[*BMP('" + dir / "LOGO.PNG" + "', {3200,1400,600,600})]",
      "[*BMP('" + dir / "FOTO.BMP" + "', {4000,1400,600,600})]",
  };
  for (const auto& tag : tags) runFunctionTag(tag, job);
  // The missing picture asks for {1,1,1,1}, but its placeholder text is printed at the current
  // position, so that is set to a known place first.
  surface->SetPos(300, 2500);
  runFunctionTag("[*BMP('" + dir / "NADA.PNG" + "', {1,1,1,1})]", job);
  const std::string pdf = print();

  const Raster page = raster(pdf, 150, 0, 0, 4960, 2600, true, "page");
  // Samples use the 600 dpi coordinates of the tags and the raster has 150 dpi, hence the division
  // by 4: point (2000, 150) is read at (500, 37).
  auto rgb = [&](int x, int y) {
    return std::tuple(page.at(x / 4, y / 4, 0), page.at(x / 4, y / 4, 1), page.at(x / 4, y / 4, 2));
  };
  using RGB = std::tuple<int, int, int>;
  const RGB white{255, 255, 255}, black{0, 0, 0}, red{255, 0, 0}, grey{0x40, 0x40, 0x40};
  // Each shape is sampled on its mark and beside it. (330, 1430) lies inside the red rectangle but
  // outside the ellipse drawn in it, so it must still be red; (3160, 1700) is 40 pixels left of
  // the picture's edge at 3200.
  struct Sample {
    const char* what;
    int x, y;
    RGB colour;
  } samples[] = {
      {"blue band", 2000, 150, {0, 0, 0x85}},  {"above the band", 2000, 60, white},
      {"below the band", 2000, 240, white},    {"box outline", 300, 700, black},
      {"box inside, white over red", 900, 700, white},
      {"line", 2000, 1200, black},             {"beside the line", 2000, 1240, white},
      {"past the line's end", 4100, 1200, white},
      {"ellipse outline", 900, 1400, black},   {"ellipse inside", 900, 1700, white},
      {"outside the ellipse", 330, 1430, red}, {"arc outline", 2400, 1400, black},
      {"inside the arc", 2400, 1700, red},     {"picture", 3500, 1700, grey},
      {"left of the picture", 3160, 1700, white},
  };
  for (const Sample& s : samples) {
    const RGB got = rgb(s.x, s.y);
    for (int c = 0; c < 3; ++c) {
      const int want = c == 0 ? std::get<0>(s.colour) : c == 1 ? std::get<1>(s.colour) : std::get<2>(s.colour);
      const int have = c == 0 ? std::get<0>(got) : c == 1 ? std::get<1>(got) : std::get<2>(got);
      EXPECT_NEAR(have, want, 12) << s.what << " channel " << c;
    }
  }
  // Both pictures are embedded, the JPEG as it was.
  const std::string images = inspect::run({"pdfimages", "-list", pdf});
  // The last column matched is the encoding: "image" for the PNG's pixels, "jpeg" for a stream
  // kept as JPEG. The sizes are those of the files, 5 by 5 and 8 by 6, not the 600 by 600 area
  // they fill.
  EXPECT_TRUE(std::regex_search(images, std::regex(R"(image +5 +5 +\w+ +\d+ +\d+ +image)"))) << images;
  EXPECT_TRUE(std::regex_search(images, std::regex(R"(image +8 +6 +rgb +\d+ +\d+ +jpeg)"))) << images;
  // The missing one printed its placeholder where the position stood.
  const auto words = inspect::words(pdf);
  // The word list holds the text in escaped form, so the placeholder's angle brackets are searched
  // for as entities.
  auto img = std::find_if(words.begin(), words.end(), [](const inspect::Word& w) { return w.text == "&lt;img&gt;"; });
  ASSERT_NE(img, words.end());
  // The position is the lower left corner of the placeholder: its left edge is at 300 and its
  // bottom at 2500.
  EXPECT_NEAR(img->xMin, 300, 3);
  EXPECT_NEAR(img->yMax, 2500, 3);
}

// Numbers far outside the page in every drawing tag and a barcode position: the page
// is still written and read back.
TEST_F(PdfPage, HugeAndNegativeGeometryStillMakesAPage) {
  // The values strain different steps: 99999999999 does not fit in 32 bits, 1e300 fits no integer
  // type, and the FILLRECT corners fit one by one while their distance, 4294967295, does not.
  // ELLIPSE and ARC also get a left edge beyond the right one, and the ARC has no height.
  const std::string tags[] = {
      "[*SETPEN(0,99999999999,0)]",
      "[*BOX(-99999999999,-99999999999,99999999999,99999999999,99999999999,99999999999)]",
      "[*ELLIPSE(1e300,-1e300,-1e300,1e300)]",
      "[*FILLRECT(-2147483648,-2147483648,2147483647,2147483647,255)]",
      "[*ARC(99999999999,0,-99999999999,0)]",
      "[*LINE(-99999999999,5,99999999999,5)]",
      "[*CB('789136043123',{99999999999,-99999999999},'EAN13',99999999999,,99999999999)]",
      "[*CB('789136043123',{-2147483648,2147483647},'EAN13')]",
  };
  for (const auto& tag : tags) runFunctionTag(tag, job);
  const std::string pdf = print();
  EXPECT_EQ(inspect::info(pdf).pages, 1);
}

TEST_F(PdfPage, EverySymbologyReadsBackFromThePrintedPage) {
  // An empty list means that nothing is expected of that reader. The zbar and zxing lists are
  // searched for among the reads, while a dmtx list must equal the whole result.
  struct Symbol {
    std::string tag;  // at the cell's corner plus (300, 150)
    std::vector<std::string> zbar, zxing, dmtx;
  };
  const std::string url = "https://www.example.com.br/boleto?id=12345";
  // Several expected strings include characters the encoder adds. Code 39 with option 1: A, B, C,
  // 1, 2, 3 count 10 + 11 + 12 + 1 + 2 + 3 = 39, the value of $. Codabar 40156 sums to 16, plus 16
  // for each A guard makes 48, a multiple of 16, so the check character is 0; zbar reports the
  // guards and zxing does not. UPC-E 123456 gains number system 0 and check digit 5. The PDF417
  // text comes back as UTF-8, so the single byte C6 is expected as C3 A3.
  const Symbol symbols[] = {
      {"'789136043123',,'EAN13'", {"EAN-13:7891360431237"}, {"EAN13:7891360431237"}, {}},
      {"'1234567',,'EAN8'", {"EAN-8:12345670"}, {"EAN8:12345670"}, {}},
      {"'01234567891',,'UPCA'", {"UPC-A:012345678912"}, {"UPCA:012345678912"}, {}},
      {"'123456',,'UPCE'", {"UPC-E:01234565"}, {"UPCE:01234565"}, {}},
      {"'ABC123',,'CODE39',,,,,,,1", {"CODE-39:ABC123$"}, {"Code39:ABC123$"}, {}},
      {"'12345678901',,'ITF',,,,,,,1", {"I2/5:123456789012"}, {"ITF:123456789012"}, {}},
      {"'40156',,'CODABAR',,,,,,,3", {"Codabar:A401560A"}, {"Codabar:401560"}, {}},
      {"'ABC-123',,'CODE93'", {"CODE-93:ABC-123"}, {"Code93:ABC-123"}, {}},
      {"'Tavro 128',,'CODE128'", {"CODE-128:Tavro 128"}, {"Code128:Tavro 128"}, {}},
      {"'TAVRO PDF417 Impress\xC6o',,'PDF417'", {}, {"PDF417:TAVRO PDF417 Impress\xC3\xA3o"}, {}},
      {"'TAVRO DataMatrix 2D',,'DATAMATRIX'", {}, {"DataMatrix:TAVRO DataMatrix 2D"}, {"TAVRO DataMatrix 2D"}},
      {"'" + url + "',,'QRCODE'", {"QR-Code:" + url}, {"QRCode:" + url}, {}},
  };
  constexpr int kCellW = 2480, kCellH = 500;  // taller crops trip an assertion of zxing-cpp 1.4
  int i = 0;
  for (const Symbol& s : symbols) {
    // Two columns, filled row by row. Symbol 5 goes to column 1, row 2, at (2780, 1150). The tags
    // leave out the position, so they draw where this puts it.
    surface->SetPos((i % 2) * kCellW + 300, (i / 2) * kCellH + 150);
    runFunctionTag("[*CB(" + s.tag + ")]", job);
    ++i;
  }
  const std::string pdf = print();
  // The second pass has to walk the list in the same order, since the index alone tells which cell
  // a symbol was printed in.
  i = 0;
  for (const Symbol& s : symbols) {
    SCOPED_TRACE(s.tag);
    // The returned raster is not needed: the call is made for the image file it leaves in the
    // scratch directory, which the readers open by name.
    raster(pdf, 600, (i % 2) * kCellW, (i / 2) * kCellH, kCellW, kCellH, false, "symbol" + std::to_string(i));
    const std::string image = dir / ("symbol" + std::to_string(i) + ".pgm");
    for (const auto& want : s.zbar) EXPECT_THAT(readers::zbar(image), Contains(want));
    for (const auto& want : s.zxing) EXPECT_THAT(readers::zxing(image), Contains(want));
    if (!s.dmtx.empty()) {
      EXPECT_EQ(readers::dmtx(image), s.dmtx);
    }
    ++i;
  }
}

// No free reader knows MSI or Code 11: the printed bars are measured along a line
// through the symbol and compared, element by element, with the published patterns
// ('n' narrow, 'w' wide, alternately bar and space from a bar).
TEST_F(PdfPage, MsiAndCode11PrintThePublishedPatterns) {
  // Each digit is four bits, highest first; a 1 is a wide bar and a narrow space, a 0 the reverse.
  // Digit 1 is 0001, so "nwnwnwwn". Four digits make 2 + 4 * 8 + 3 = 37 elements, beginning and
  // ending with a bar.
  auto msi = [](const std::string& digits) {
    std::string elements = "wn";  // start
    for (char d : digits)
      for (int bit = 3; bit >= 0; --bit) elements += ((d - '0') >> bit) & 1 ? "wn" : "nw";
    return elements + "nwn";  // stop
  };
  const std::map<char, std::string> code11 = {{'1', "wnnnw"}, {'2', "nwnnw"}, {'*', "nnwwn"}};
  struct Case {
    std::string tag;
    std::string elements;
    // Follows from the option: an absent one means ratio 2 for MSI but 3 for Code 11, and options
    // 3 and 5 ask for 3 and 2.5.
    double wide;  // modules
  } cases[] = {
      {"'1234',,'MSI'", msi("1234"), 2},
      {"'1234',,'MSI',,,,,,,3", msi("12344"), 3},  // modulo 10 check digit 4, ratio 3:1
      {"'12',,'CODE11'", code11.at('*') + "n" + code11.at('1') + "n" + code11.at('2') + "n" + code11.at('*'), 3},
      {"'12',,'CODE11',,,,,,,5", code11.at('*') + "n" + code11.at('1') + "n" + code11.at('2') + "n" + code11.at('*'), 2.5},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // 400 pixels apart, so the 120-pixel strip read for one symbol cannot touch the next.
    surface->SetPos(300, 150 + 400 * static_cast<int>(i));
    runFunctionTag("[*CB(" + cases[i].tag + ")]", job);
  }
  const std::string pdf = print();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.tag);
    const int top = 150 + 400 * static_cast<int>(i);
    // At 600 dpi one raster pixel is one page pixel. The symbol is about 115 pixels high, so row
    // 58 of the strip crosses the bars halfway down.
    const Raster r = raster(pdf, 600, 0, top, 4000, 120, false, "line" + std::to_string(i));
    // Element edges along the middle of the bars, from the first dark pixel.
    std::vector<int> edges;
    // Starting light makes the first edge the left side of the first bar. Every change after it
    // ends one element, so n elements give n + 1 edges: 38 for MSI 1234 and 24 for Code 11 "12".
    bool dark = false;
    for (int x = 0; x < r.width; ++x)
      if ((r.at(x, 58) < 128) != dark) edges.push_back(x), dark = !dark;
    ASSERT_EQ(edges.size(), c.elements.size() + 1);
    // The expected edge is summed without rounding, so the tolerance applies to the distance from
    // the start and does not grow. It also tells the ratios apart: a wide element is 18 pixels at
    // 2.5 and 21.6 at 3, a difference of 3.6 against the 1.5 allowed.
    double at = edges[0];
    for (std::size_t e = 0; e < c.elements.size(); ++e) {
      at += (c.elements[e] == 'w' ? c.wide : 1) * 7.2;
      EXPECT_NEAR(edges[e + 1], at, 1.5) << "element " << e;
    }
    EXPECT_EQ(edges[0], 300);
  }
}

}  // namespace
}  // namespace tavro::engine
