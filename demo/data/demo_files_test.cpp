/*
 * Writes the demonstration's data files into a temporary folder and reads them back through the
 * platform's own image and table readers. What is read is compared with the drawings and printer
 * list the writer works from, so a change to either needs no new expectations here, apart from the
 * picture sizes.
 */
#include <gtest/gtest.h>

#include "demo/data/demo_files.h"
#include "platform/dbf/table.h"
#include "platform/fs/files.h"
#include "platform/fs/testing/fixture.h"
#include "platform/outcome/testing/succeeded.h"
#include "platform/printing/image.h"

namespace tavro::demo::data {
namespace {

TEST(DemoData, PicturesDecodeAtTheirSizesWithTheirPixels) {
  fs::testing::TempFolder folder;
  ASSERT_TRUE(succeeded(writeDemoData(".")));
  struct Case { const char* file; int width, height; Canvas canvas; };
  // KARTEX.BMP's rows take 930 bytes and are padded to 932, while TCHARAM.BMP's 360 need no
  // padding, so both row layouts are decoded.
  for (const Case& c : {Case{"KARTEX.BMP", 310, 170, boletoForm()}, Case{"TCHARAM.BMP", 120, 72, emblemPicture()}}) {
    const Outcome<printing::Image> picture = printing::loadImage(c.file);
    ASSERT_TRUE(succeeded(picture)) << c.file;
    const printing::Image& image = picture.value();
    EXPECT_EQ(image.width, c.width);
    EXPECT_EQ(image.height, c.height);
    // Rows are stored bottom-up: compare the picture's corners and middle with the drawing.
    for (auto [x, y] : {std::pair{0, 0}, {c.width - 1, 0}, {0, c.height - 1}, {c.width / 2, c.height / 2}, {5, 9}}) {
      Rgb p = c.canvas.at(x, y);
      // Decoded pixels carry a full alpha byte above red, green and blue: {0, 0, 133} becomes
      // 0xFF000085.
      std::uint32_t want = 0xFF000000u | (p.r << 16) | (p.g << 8) | p.b;
      EXPECT_EQ(image.pixels[static_cast<std::size_t>(y) * c.width + x], want) << c.file << " " << x << "," << y;
    }
  }
}

TEST(DemoData, PrinterTableHoldsEveryPrinterWithItsCodes) {
  fs::testing::TempFolder folder;
  ASSERT_TRUE(succeeded(writeDemoData(".")));
  ASSERT_TRUE(succeeded(writeDemoData(".")));  // a second run replaces the files
  dbf::Table t;
  ASSERT_TRUE(t.open("PRINTER.DBF", dbf::OpenMode::Shared));
  ASSERT_EQ(t.recordCount(), textPrinters().size());
  for (const TextPrinter& p : textPrinters()) {
    // Fields come back at their full width, so only the leading part can equal the model.
    EXPECT_EQ(t.field("IMPRESS").substr(0, p.model.size()), p.model);
    EXPECT_EQ(t.field("EMPRESA").substr(0, p.maker.size()), p.maker);
    EXPECT_EQ(t.field("EMULA").substr(0, p.emulation.size()), p.emulation);
    for (int i = 0; i < 17; ++i) {
      std::string stored = t.field(kCodeFields[i]);
      EXPECT_EQ(stored.substr(0, p.codes[i].size()), p.codes[i]) << p.model << " " << kCodeFields[i];
      // Past the code there may be only blanks, so leftover bytes in the field fail the test.
      EXPECT_EQ(stored.find_first_not_of(' ', p.codes[i].size()), std::string::npos);
    }
    ASSERT_TRUE(t.skip(1));
  }
  // The skip from the last record succeeds and lands on end of file.
  EXPECT_TRUE(t.eof());
}

TEST(DemoData, AFolderThatCannotBeMadeIsReported) {
  fs::testing::TempFolder folder;
  // A plain file stands where the parent folder would be, so making the subfolder must fail.
  ASSERT_TRUE(fs::writeFile("plain", "x"));
  Status made = writeDemoData("plain/sub");
  ASSERT_FALSE(made);
  const std::string message = made.error().message();
  EXPECT_EQ(message.find("plain/sub: "), 0u) << message;
  // The search starts at 1 to pass over the match at 0.
  EXPECT_EQ(message.find("plain/sub", 1), std::string::npos) << message;  // named once
}

}  // namespace
}  // namespace tavro::demo::data
