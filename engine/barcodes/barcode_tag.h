// The barcode tag: a symbol of one of fourteen symbologies drawn as filled runs on the
// print surface, with its human-readable text under it and, for EAN codes, a small
// description above it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/job/job_services.h"
#include "platform/printing/print_surface.h"
#include "runtime/value.h"

namespace tavro::engine {

inline constexpr const char* kInvalidBarcodeType = "Invalid barcode type ";

// What BARRAS draws; sizes are factors of a 7.2-pixel module.
struct BarcodeRequest {
  std::optional<double> x;  // none: 300
  std::optional<double> y;  // none: the current PosY
  double moduleFactor = 1;
  std::string type;  // a symbology name, any letter case
  std::string code;
  unsigned flags = 0;  // barcode::kAddCheck, kRatio2_5, kRatio3
  std::optional<std::string> description;
  double height = 1;
  bool text = true;
  double width = 1;
};

// Draws the symbol with its top-left corner at (x, y) and puts the position there
// afterwards. A type that names no symbology is shown in the job's message box and
// draws nothing; a code the symbology cannot encode draws no bars and an empty text.
void drawBarcode(printing::PrintSurface& surface, const BarcodeRequest& request, const JobServices& job);

// The flag word of an option number (0 to 5; any other number passes unchanged); an
// absent option is 4 for Codabar and Code 11, else 0.
unsigned barcodeFlags(const std::string& type, std::optional<double> option);

// CB(code, position, type, width, text flag, height, description, , , option) on
// OPRINTER, with an opaque text background while it draws; `job`: the services of the
// job it draws in.
Value CB(std::vector<Value>& args, const JobServices& job);
// BARRAS(printer, x, y, module factor, type, code, flag word, description, height,
// text flag, width).
Value BARRAS(std::vector<Value>& args, const JobServices& job);

}  // namespace tavro::engine
