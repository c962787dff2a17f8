#include "platform/barcode/symbology.h"

#include "platform/codepage/cp850.h"

#include <array>
#include <string>

namespace tavro::barcode {
namespace {

// In this order: a type is matched against the names one after another.
constexpr std::array<std::string_view, 14> kNames = {
    "EAN13", "EAN8", "UPCA", "UPCE", "CODE39", "ITF", "MSI", "CODABAR", "CODE93",
    "CODE11", "CODE128", "PDF417", "DATAMATRIX", "QRCODE",
};

}  // namespace

std::string_view name(Symbology symbology) { return kNames[static_cast<size_t>(symbology)]; }

std::optional<Symbology> findSymbology(std::string_view type) {
  const std::string upper = cp850::upper(type);
  for (size_t i = 0; i < kNames.size(); ++i)
    if (upper.starts_with(kNames[i])) return static_cast<Symbology>(i);
  return std::nullopt;
}

}  // namespace tavro::barcode
