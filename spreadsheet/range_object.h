// Range: a cell, an area, whole columns or the whole sheet; its value, its look, its
// Font, Interior and Borders.
#pragma once

#include "spreadsheet/style_part.h"

namespace tavro::spreadsheet::excel {

class RangeObject : public StylePart {
 public:
  using StylePart::StylePart;
  std::string className() const override { return "RANGE"; }

 protected:
  Value read(const std::string& n) override;
  void write(const std::string& n, const Value& v) override;
  Value send(const std::string& n, Args& args) override;

 private:
  template <class P>
  Value part();
  Value merge();
};

}  // namespace tavro::spreadsheet::excel
