// The printer test: three pages written by positioned writes into the printer channel
// while a report capture is open. Page 1 shows the text side of the print engine
// (pitches, styles, alignment, spacing, characters, faces, colours), page 2 every
// barcode symbology, page 3 the boleto over a picture of its empty form.
#pragma once

#include <string>
#include <string_view>

namespace tavro::console {
class Console;
}

namespace tavro::demo {

// The QR Code sample's data: a web address of exactly 51 characters.
inline constexpr std::string_view kQrAddress = "https://www.example.org/tavro/demo/qrcode?pagina=22";

// Writes pages 1 and 2 through the console's positioned writes (the device must be
// the printer), then a page eject and page 3.
void writePrinterTest(console::Console& con);
void writeTextPage(console::Console& con);
void writeBarcodePage(console::Console& con);
void writeBoletoPage(console::Console& con);

// A pitch ruler: "1234567890" repeated and cut to n characters.
std::string pitchRuler(int n);

}  // namespace tavro::demo
