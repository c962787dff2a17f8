// The barcode encoder the print engine draws with; tests may hand it a fake.
#pragma once

#include "platform/barcode/symbol.h"
#include "platform/barcode/symbology.h"

#include <string_view>

namespace tavro::barcode {

class Encoder {
 public:
  virtual ~Encoder() = default;
  // Always gives a symbol; text the symbology cannot encode gives a failed one.
  // `code` is in code page 850; `flags` is the flag word (kAddCheck, kRatio2_5, kRatio3).
  virtual Symbol create(Symbology symbology, std::string_view code, unsigned flags) const = 0;
};

}  // namespace tavro::barcode
