// Interior: the fill colour of a range.
#pragma once

#include "spreadsheet/style_part.h"

namespace tavro::spreadsheet::excel {

class InteriorObject : public StylePart {
 public:
  using StylePart::StylePart;
  std::string className() const override { return "INTERIOR"; }

 protected:
  Value read(const std::string& n) override;
  void write(const std::string& n, const Value& v) override;
};

}  // namespace tavro::spreadsheet::excel
