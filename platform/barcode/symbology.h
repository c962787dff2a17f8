// The symbologies the barcode tag prints and the flag word that tunes them.
#pragma once

#include <optional>
#include <string_view>

namespace tavro::barcode {

enum class Symbology {
  Ean13, Ean8, UpcA, UpcE, Code39, Itf, Msi, Codabar, Code93, Code11, Code128,
  Pdf417, DataMatrix, QrCode,
};

// Flag word bits. Neither ratio bit gives wide elements twice the narrow width;
// with both set, 3:1 wins.
inline constexpr unsigned kAddCheck = 1;
inline constexpr unsigned kRatio2_5 = 64;
inline constexpr unsigned kRatio3 = 128;

// The type name as the tag writes it: "EAN13", "CODE39", "QRCODE" ...
std::string_view name(Symbology symbology);

// The first symbology, in table order, whose name the type (any letter case) begins
// with: "ean130" is EAN-13, "CODE1" is none.
std::optional<Symbology> findSymbology(std::string_view type);

}  // namespace tavro::barcode
