/*
 * Runs type texts through findSymbology and checks which symbology, if any, each one selects, then
 * reads one name back.
 */
#include "platform/barcode/symbology.h"

#include <gtest/gtest.h>

namespace tavro::barcode {
namespace {

TEST(Symbology, TypeSelectsTheFirstNameItBeginsWith) {
  // The type must begin with a whole name: ean130 and code39x carry extra characters and match,
  // CODE1 is only the start of longer names and does not, and a leading space is not skipped.
  struct Case { const char* type; std::optional<Symbology> expected; };
  const Case cases[] = {
      {"EAN13", Symbology::Ean13},   {"ean130", Symbology::Ean13}, {"Ean8", Symbology::Ean8},
      {"upca", Symbology::UpcA},     {"UPCE", Symbology::UpcE},    {"code39x", Symbology::Code39},
      {"ITF", Symbology::Itf},       {"msi", Symbology::Msi},      {"CODABAR", Symbology::Codabar},
      {"CODE93", Symbology::Code93}, {"code11", Symbology::Code11}, {"CODE128", Symbology::Code128},
      {"pdf417", Symbology::Pdf417}, {"DataMatrix", Symbology::DataMatrix},
      {"QRCODE", Symbology::QrCode}, {"CODE1", std::nullopt},      {"XYZ", std::nullopt},
      {"", std::nullopt},            {" EAN13", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(findSymbology(c.type), c.expected) << c.type;
  EXPECT_EQ(name(Symbology::DataMatrix), "DATAMATRIX");
}

}  // namespace
}  // namespace tavro::barcode
