// The encoder backed by libzint.
#pragma once

#include "platform/barcode/encoder.h"

namespace tavro::barcode {

class ZintEncoder final : public Encoder {
 public:
  Symbol create(Symbology symbology, std::string_view code, unsigned flags) const override;
};

}  // namespace tavro::barcode
