// Documents drawn through the surface to the built-in printer, read back with poppler.
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/outcome/testing/succeeded.h"
#include "platform/printing/testing/pdf_inspect.h"
#include "platform/printing/image.h"
#include "platform/printing/print_jobs.h"
#include "platform/printing/printers.h"
#include "platform/printing/testing/image_files.h"

namespace tavro::printing {
namespace {

constexpr double kTolerance = 3;  // device units

// GoogleTest builds a new fixture for each test, so the folder member is new each time as well.
class PdfPrinter : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last argument replaces the value left by the test before, which named another folder.
    setenv("TAVRO_PDF_DIR", dir.path().c_str(), 1);
    cupsSetServer("/nonexistent/cups.sock");  // no queues: the built-in printer only
  }
  std::shared_ptr<PrintSurface> started(const std::string& name = "REL.TTM") {
    auto s = openPrintSurface(kPdfPrinter);
    // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
    EXPECT_TRUE(s->Create());
    EXPECT_TRUE(s->StartDoc(name));
    return s;
  }
  // The file the surface says it wrote, which must be the one the printer wrote.
  std::string finish(PrintSurface& s) {
    Outcome<Delivery> done = s.Destroy();
    EXPECT_TRUE(succeeded(done));
    // A failed outcome has no value to read; the empty path lets the test go on to its own checks.
    if (!done) return "";
    EXPECT_EQ(done.value().written, lastPdfPath());
    return done.value().written;
  }
  inspect::ScratchDir dir;
};

// The result points into `words`, so the caller must keep that vector in a variable while using
// it.
const inspect::Word* find(const std::vector<inspect::Word>& words, const std::string& text) {
  for (const auto& w : words)
    if (w.text == text) return &w;
  return nullptr;
}

TEST_F(PdfPrinter, TextLandsWhereTheSurfaceSays) {
  auto s = started();
  // Row 10 and column 5 are expected at y 1000 and x 300: 100 units a row and 60 a column.
  s->SetPRC(10, 5);
  s->TextOut("POSICAO");
  s->SetPos(1234, 2345);
  // One byte of code page 850; the "o" after it is no hexadecimal digit, so the escape ends there.
  s->TextOut("Impress\xC6o");
  std::string pdf = finish(*s);
  EXPECT_EQ(pdf, dir / "REL.pdf");
  auto words = inspect::words(pdf);
  const auto* a = find(words, "POSICAO");
  ASSERT_NE(a, nullptr);
  EXPECT_NEAR(a->xMin, 300, kTolerance);
  EXPECT_NEAR(a->yMax, 1000, kTolerance);  // the bottom of the cells on PosY
  // Seven characters of 60 units end at 720.
  EXPECT_NEAR(a->xMax, 300 + 7 * 60, kTolerance);
  const auto* b = find(words, "Impress\xC3\xA3o");  // code page 850 shown as Unicode
  ASSERT_NE(b, nullptr);
  EXPECT_NEAR(b->xMin, 1234, kTolerance);
  EXPECT_NEAR(b->yMax, 2345, kTolerance);
}

TEST_F(PdfPrinter, PitchGivesTheExactCharacterWidth) {
  auto s = started();
  const int pitches[] = {10, 12, 17, 20};
  for (int i = 0; i < 4; ++i) {
    s->SetFont({.width = std::make_pair(1, pitches[i])});
    // Rows 1, 3, 5 and 7 keep the four runs apart, and a letter of its own lets each be found by
    // its text.
    s->SetPRC(2 * i + 1, 0);
    s->TextOut(std::string(40, static_cast<char>('A' + i)));
  }
  auto words = inspect::words(finish(*s));
  for (int i = 0; i < 4; ++i) {
    const auto* w = find(words, std::string(40, static_cast<char>('A' + i)));
    ASSERT_NE(w, nullptr) << pitches[i];
    // The division is in whole units: pitch 17 gives 35 a character and 1400 for the run, where
    // exact division would give about 1412, outside the tolerance.
    EXPECT_NEAR(w->xMax - w->xMin, 40 * (600 / pitches[i]), 2) << pitches[i];
  }
}

TEST_F(PdfPrinter, PagesSizeAndOrientation) {
  struct Case {
    int paper;
    bool landscape;
    double width, height;  // points
  };
  // The landscape case expects the same sheet as the first with width and height exchanged.
  for (auto c : {Case{9, false, 595.3, 841.9}, Case{9, true, 841.9, 595.3}, Case{1, false, 612, 792},
                 Case{5, false, 612, 1008}}) {
    auto s = openPrintSurface(kPdfPrinter);
    // Paper and orientation are set before Create, which is why this test does not use started().
    s->FormType(c.paper);
    s->Landscape(c.landscape);
    ASSERT_TRUE(s->Create());
    ASSERT_TRUE(s->StartDoc("pages"));
    s->TextOut("um");
    s->EndPage(false);
    s->TextOut("dois");
    s->EndPage(false);  // the pending start makes no third page
    // All four cases share the document name, so the path returned by finish is what ties each
    // check to its own file.
    auto info = inspect::info(finish(*s));
    EXPECT_EQ(info.pages, 2);
    EXPECT_NEAR(info.width, c.width, 0.5) << c.paper;
    EXPECT_NEAR(info.height, c.height, 0.5) << c.paper;
  }
}

TEST_F(PdfPrinter, FacesAreEmbedded) {
  auto s = started();
  s->NewLine();  // cells standing on y 0 would lie above the sheet
  s->TextOut("mono");
  s->SetFont({.face = std::string("TIMES NEW ROMAN"), .italic = true});
  s->TextOut("serif");
  // Weight 800 has to select the bold face, and italic is switched off explicitly after the serif
  // text.
  s->SetFont({.face = std::string("ARIAL"), .weight = 800, .italic = false});
  s->TextOut("sans");
  std::string fonts = inspect::fonts(finish(*s));
  // The requested names are expected to resolve to these Liberation faces, with the style as part
  // of the name.
  for (const char* face : {"LiberationMono", "LiberationSerif-Italic", "LiberationSans-Bold"}) {
    // A new stream for each face, since the search reads the listing to its end.
    std::istringstream lines(fonts);
    std::string line;
    bool embedded = false;
    while (std::getline(lines, line))
      if (line.find(face) != std::string::npos) embedded = line.find(" yes ") != std::string::npos;
    EXPECT_TRUE(embedded) << face << "\n" << fonts;
  }
}

TEST_F(PdfPrinter, PicturesOfEachKindReachThePage) {
  auto s = started();
  int x = 0;
  for (const std::string& bytes : {image_files::png(8, 8), image_files::jpeg(8, 8), image_files::bmp(8, 8)}) {
    Outcome<Image> picture = decodeImage(bytes);
    ASSERT_TRUE(succeeded(picture));
    // x grows before it is passed, so the pictures go to 300, 600 and 900.
    s->DrawBitmap(picture.value(), x += 300, 300, 200, 100);
  }
  std::string list = inspect::run({"pdfimages", "-list", finish(*s)});
  int images = 0;
  std::istringstream lines(list);
  // pdfimages lists a soft mask as "smask", so the mask of a transparent picture is not counted as
  // another image.
  for (std::string line; std::getline(lines, line);) images += line.find(" image ") != std::string::npos;
  EXPECT_EQ(images, 3) << list;
}

TEST_F(PdfPrinter, NeverWritesOverAFile) {
  // The plain name and the first numbered one are both taken, so the printer has to go on to
  // REL-2.
  std::ofstream(dir / "REL.pdf") << "keep me";
  std::ofstream(dir / "REL-1.pdf") << "keep me too";
  // The name carries a Windows folder and an extension; the expected file keeps just "REL" from
  // it.
  auto s = started("C:\\TEMP\\REL.TTM");
  s->TextOut("x");
  EXPECT_EQ(finish(*s), dir / "REL-2.pdf");
  std::ifstream kept(dir / "REL.pdf");
  std::string text;
  std::getline(kept, text);
  EXPECT_EQ(text, "keep me");
  EXPECT_EQ(inspect::info(dir / "REL-2.pdf").pages, 1);
}

TEST_F(PdfPrinter, NothingDrawnWritesNoFile) {
  auto s = started("vazio");
  // Moving down a line puts no mark on the page, and ending such a document still counts as
  // success.
  s->NewLine();
  EXPECT_TRUE(s->Destroy());
  EXPECT_FALSE(std::filesystem::exists(dir / "vazio.pdf"));
}

TEST_F(PdfPrinter, AFolderThatCannotTakeTheFileIsAFailure) {
  // Replaces the folder chosen in SetUp before the surface is opened; the next SetUp sets it
  // again.
  setenv("TAVRO_PDF_DIR", (dir / "missing").c_str(), 1);
  auto s = started();
  s->TextOut("x");
  // started() expects Create and StartDoc to succeed, so the missing folder has to show up here.
  Outcome<Delivery> done = s->Destroy();
  ASSERT_FALSE(done);
  // The path must appear in the message, so that whoever reads it can tell which folder was at
  // fault.
  EXPECT_NE(done.error().message().find("missing"), std::string::npos) << done.error().message();
}

}  // namespace
}  // namespace tavro::printing
