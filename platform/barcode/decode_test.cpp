// Every symbology a free reader knows is drawn into an image and read back.
#include "platform/barcode/testing/reader_harness.h"
#include "platform/barcode/zint_encoder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tavro::barcode {
namespace {

using ::testing::Contains;
using namespace tavro::barcode::testing;

constexpr double kModule = 4;  // pixels; a 2.5:1 wide element is then 10
// Pixels of white that render leaves on each side, 12 modules at kModule, so that a reader can
// tell the symbol from the edge of the image.
constexpr int kQuiet = 48;

struct Case {
  Symbology symbology;
  std::string code;
  unsigned flags;
  // In pixels: a linear symbol is a single row 200 high, while a matrix code takes kModule so that
  // its modules come out square.
  double rowHeight;
  std::string zbar;   // what zbarimg reports, empty: it does not read this one
  std::string zxing;  // likewise for zxing-cpp
};

// Encodes the case with the real encoder and returns the image file. The check on ok() does not
// stop the test: a failed symbol has no rows, so the image is a blank 96 by 96 and the readers
// find nothing in it. A different index keeps the files of one folder apart.
std::filesystem::path drawn(const TempDir& dir, const Case& c, int index) {
  const Symbol s = ZintEncoder().create(c.symbology, c.code, c.flags);
  EXPECT_TRUE(s.ok()) << s.message();
  const auto path = dir.path() / ("symbol" + std::to_string(index) + ".pgm");
  writePgm(render(s, kModule, c.rowHeight, kQuiet), path);
  return path;
}

TEST(Decode, ReadersReadWhatWasEncoded) {
  // With the check digit this makes 49 digits; ITF encodes pairs, so a leading 0 brings it to 50,
  // as the expected texts show.
  const std::string digits48 = "074891122220015790723923348021058990570000029704";
  const std::string pdf = "Hello, World of Quorvel!!! It is 2D barcode PDF417 :)";
  const std::string url = "https://www.example.com.br/boleto/consulta?id=12345";
  // The texts are the readers' own view, not Symbol::code(): zbarimg shows Codabar's start and
  // stop characters and zxing-cpp drops them. Check characters appear as data: the Code 39 values
  // of ABC123 add up to 10+11+12+1+2+3 = 39, which is $.
  const Case cases[] = {
      {Symbology::Ean13, "789136043123", 0, 200, "EAN-13:7891360431237", "EAN13:7891360431237"},
      {Symbology::Ean13, "7891360434566", 0, 200, "EAN-13:7891360434566", "EAN13:7891360434566"},
      {Symbology::Ean8, "0421000", 0, 200, "EAN-8:04210009", "EAN8:04210009"},
      {Symbology::UpcA, "01234567891", 0, 200, "UPC-A:012345678912", "UPCA:012345678912"},
      {Symbology::UpcE, "123456", 0, 200, "UPC-E:01234565", "UPCE:01234565"},
      {Symbology::Code39, "ABC123", 0, 200, "CODE-39:ABC123", "Code39:ABC123"},
      {Symbology::Code39, "ABC123", kAddCheck | kRatio2_5, 200, "CODE-39:ABC123$", "Code39:ABC123$"},
      {Symbology::Code39, "ABC123", kAddCheck | kRatio3, 200, "CODE-39:ABC123$", "Code39:ABC123$"},
      {Symbology::Itf, "12345678", 0, 200, "I2/5:12345678", "ITF:12345678"},
      {Symbology::Itf, "12345678", kRatio2_5, 200, "I2/5:12345678", "ITF:12345678"},
      {Symbology::Itf, "12345678", kRatio3, 200, "I2/5:12345678", "ITF:12345678"},
      {Symbology::Itf, "1234", kRatio3, 200, "I2/5:1234", ""},
      {Symbology::Itf, "12345678901", kAddCheck, 200, "I2/5:123456789012", "ITF:123456789012"},
      {Symbology::Itf, digits48, kAddCheck, 200, "I2/5:0" + digits48 + "9", "ITF:0" + digits48 + "9"},
      {Symbology::Codabar, "40156", kRatio3, 200, "Codabar:A40156A", "Codabar:40156"},
      {Symbology::Codabar, "-1234", 0, 200, "Codabar:A-1234A", "Codabar:-1234"},
      {Symbology::Codabar, "40156", kAddCheck | kRatio3, 200, "Codabar:A401560A", "Codabar:401560"},
      {Symbology::Codabar, "C12D", kRatio2_5, 200, "Codabar:C12D", "Codabar:12"},
      {Symbology::Code93, "ABC-123", 0, 200, "CODE-93:ABC-123", "Code93:ABC-123"},
      {Symbology::Code93, "TEST93", kAddCheck, 200, "CODE-93:TEST93", "Code93:TEST93"},
      {Symbology::Code128, "Code 128", 0, 200, "CODE-128:Code 128", "Code128:Code 128"},
      {Symbology::Code128, "1234567890", 0, 200, "CODE-128:1234567890", "Code128:1234567890"},
      {Symbology::Pdf417, pdf, 0, 3 * kModule, "", "PDF417:" + pdf},
      {Symbology::DataMatrix, "Hello, World of Quorvel!!! It is 2D barcode DataMatrix :)", 0,
       kModule, "", "DataMatrix:Hello, World of Quorvel!!! It is 2D barcode DataMatrix :)"},
      {Symbology::QrCode, url, 0, kModule, "QR-Code:" + url, "QRCode:" + url},
      // Code page 850 text reaches the reader as the same characters.
      {Symbology::QrCode, "S\xC6o Paulo \x87", 0, kModule, "", "QRCode:S\xC3\xA3o Paulo \xC3\xA7"},
  };
  TempDir dir;
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(name(c.symbology)) + " " + c.code + " flags " + std::to_string(c.flags));
    const auto path = drawn(dir, c, index++);
    // An empty expectation skips the reader altogether; it does not assert that nothing was found.
    if (!c.zbar.empty()) {
      EXPECT_THAT(zbar(path), Contains(c.zbar));
    }
    if (!c.zxing.empty()) {
      EXPECT_THAT(zxing(path), Contains(c.zxing));
    }
  }
}

TEST(Decode, DmtxreadReadsDataMatrix) {
  TempDir dir;
  for (const std::string text : {"123456", "Hello, World of Quorvel!!! It is 2D barcode DataMatrix :)"}) {
    // Index 0 serves both texts: each image is read before the next one overwrites it.
    const auto path = drawn(dir, {Symbology::DataMatrix, text, 0, kModule, "", ""}, 0);
    // Stricter than Contains: exactly one line, with no format name before it.
    EXPECT_EQ(dmtx(path), std::vector<std::string>{text});
  }
}

}  // namespace
}  // namespace tavro::barcode
