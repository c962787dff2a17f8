// What the PDF printer writes, read back with poppler: text in faces whose own advances
// are not whole units, every byte of code page 850, and pictures in their own encodings.
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "platform/codepage/cp850.h"
#include "platform/outcome/testing/succeeded.h"
#include "platform/printing/testing/pdf_inspect.h"
#include "platform/printing/print_jobs.h"
#include "platform/printing/printers.h"
#include "platform/printing/testing/image_files.h"

namespace tavro::printing {
namespace {

// Gives each test its own folder for the PDF and points CUPS at a socket path that should not
// exist, so that a print system on the machine plays no part. Both settings hold for the whole
// process and are made before a surface is opened.
class PdfBackendOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TAVRO_PDF_DIR", dir.path().c_str(), 1);
    cupsSetServer("/nonexistent/cups.sock");
  }
  // Uses EXPECT because ASSERT returns without a value and so cannot stand in a function that
  // returns one.
  std::shared_ptr<PrintSurface> started() {
    auto s = openPrintSurface(kPdfPrinter);
    EXPECT_TRUE(s->Create());
    EXPECT_TRUE(s->StartDoc("OUT"));
    return s;
  }
  std::string finish(PrintSurface& s) {
    // The document is delivered by Destroy, so the path is asked for afterwards.
    EXPECT_TRUE(succeeded(s.Destroy()));
    return lastPdfPath();
  }
  inspect::ScratchDir dir;
};

TEST_F(PdfBackendOutput, WordsStandWhereTheSurfaceMeasuresThem) {
  struct Case {
    const char* face;
    int weight;
    bool italic;
    int pitch;  // characters per inch; 0 the face's own widths
  } cases[] = {{"ARIAL", 400, false, 0},
               {"TIMES NEW ROMAN", 400, true, 0},
               {"ARIAL", 800, false, 17},
               {"MONOTYPE CORSIVA", 800, false, 0}};  // bold made from the outlines
  // Runs of one letter add up the rounding of its advance: readers must not drift.
  const std::string words[] = {"Impress\xC6o", "de", "relat\xA2rios", std::string(60, 'i'), std::string(12, 'W'), "mmm,"};
  for (const auto& c : cases) {
    auto s = started();
    // A pitch of 17 becomes the pair (1, 17); 0 becomes (0, 0), which leaves the face its own
    // widths.
    s->SetFont({.face = std::string(c.face), .points = 11, .width = std::make_pair(c.pitch ? 1 : 0, c.pitch),
                .weight = c.weight, .italic = c.italic});
    std::string line;
    for (const auto& w : words) line += (line.empty() ? "" : " ") + w;
    s->SetPos(600, 1200);
    s->TextOut(line);
    std::vector<int> starts;
    std::string before;
    for (const auto& w : words) {
      // A word should start at 600 plus the measured width of what precedes it, spaces included.
      // The same surface measures and draws, so an error that builds up along the line shows in
      // the later words.
      starts.push_back(600 + s->GetTextWidth(before));
      before += w + " ";
    }
    auto found = inspect::words(finish(*s));
    ASSERT_EQ(found.size(), std::size(words)) << c.face;
    for (std::size_t i = 0; i < found.size(); ++i) {
      EXPECT_EQ(found[i].text, cp850::toUtf8(words[i])) << c.face;
      EXPECT_NEAR(found[i].xMin, starts[i], c.italic ? 8 : 3) << c.face << " " << words[i];
      EXPECT_NEAR(found[i].yMax, 1200, 3) << c.face << " " << words[i];
    }
  }
}

TEST_F(PdfBackendOutput, EveryByteReadsBackAsItsCharacter) {
  auto s = started();
  std::string all;
  // Leaves out 0, the space and 0xFF, so 253 characters remain: four lines of 60 and a last one of
  // 13.
  for (int b = 1; b < 256; ++b)
    if (b != ' ' && b != 0xFF) all += static_cast<char>(b);  // 0xFF is the no-break space
  for (std::size_t at = 0; at < all.size(); at += 60) {
    s->NewLine();
    s->TextOut(all.substr(at, 60));
  }
  std::string text = inspect::run({"pdftotext", "-raw", finish(*s), "-"});
  std::string want;
  for (std::size_t at = 0; at < all.size(); at += 60) want += cp850::toUtf8(all.substr(at, 60)) + "\n";
  // Compares just the expected length, as pdftotext adds a form feed after the page.
  EXPECT_EQ(text.substr(0, want.size()), want);
}

TEST_F(PdfBackendOutput, PicturesKeepTheirEncodingAndTransparency) {
  auto s = started();
  Outcome<Image> jpeg = decodeImage(image_files::jpeg(8, 8));
  ASSERT_TRUE(succeeded(jpeg));
  s->DrawBitmap(jpeg.value(), 300, 300, 200, 100);
  Image translucent;
  translucent.width = translucent.height = 4;
  translucent.pixels.assign(16, 0x80400000);  // half-covered red, premultiplied
  s->DrawBitmap(translucent, 600, 300, 200, 100);
  std::string list = inspect::run({"pdfimages", "-list", finish(*s)});
  int jpegs = 0, masks = 0;
  std::istringstream lines(list);
  for (std::string line; std::getline(lines, line);) {
    // The spaces around the words make them match whole columns of the pdfimages table. A JPEG
    // that had been decoded and packed again would not be listed with the jpeg encoding.
    jpegs += line.find(" image ") != std::string::npos && line.find(" jpeg ") != std::string::npos;
    masks += line.find(" smask ") != std::string::npos;
  }
  // The opaque JPEG must bring no mask, so the single smask row belongs to the translucent
  // picture.
  EXPECT_EQ(jpegs, 1) << list;
  EXPECT_EQ(masks, 1) << list;
}

TEST_F(PdfBackendOutput, TheBuiltInPrinterAsksAViewerForTheCopies) {
  for (int copies : {1, 2}) {
    auto s = started();
    s->Copies(copies);
    s->TextOut("x");
    Outcome<Delivery> done = s->Destroy();
    ASSERT_TRUE(succeeded(done));
    EXPECT_EQ(done.value().copies, copies);
    const std::string root = inspect::run({"qpdf", "--show-object=trailer", lastPdfPath()});
    // The trailer holds an entry such as "/Root 12 0 R". Skipping the 6 characters of "/Root "
    // puts atoi at the 12, where it stops at the next space, and that number fetches the catalog.
    const std::size_t at = root.find("/Root ");
    ASSERT_NE(at, std::string::npos) << root;
    const std::string catalog =
        inspect::run({"qpdf", "--show-object=" + std::to_string(std::atoi(root.c_str() + at + 6)), lastPdfPath()});
    // For one copy the entry must be absent, since close writes it just for counts above 1.
    EXPECT_EQ(catalog.find("/NumCopies 2") != std::string::npos, copies == 2) << catalog;
    EXPECT_EQ(deliveryText(done.value()), "documento gravado em " + lastPdfPath() + (copies == 2 ? " (2 c\xA2pias)" : ""));
  }
}

}  // namespace
}  // namespace tavro::printing
