// Font: the face, size, colour and the flags of the text in a range.
#pragma once

#include "spreadsheet/style_part.h"

namespace tavro::spreadsheet::excel {

class FontObject : public StylePart {
 public:
  using StylePart::StylePart;
  std::string className() const override { return "FONT"; }

 protected:
  Value read(const std::string& n) override;
  void write(const std::string& n, const Value& v) override;
};

}  // namespace tavro::spreadsheet::excel
