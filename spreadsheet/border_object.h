// Border: the line on one edge of a range.
#pragma once

#include "spreadsheet/style_part.h"

namespace tavro::spreadsheet::excel {

class BorderObject : public StylePart {
 public:
  BorderObject(std::shared_ptr<automation::Application> app, automation::Sheet* sheet, automation::Target target,
               int edge)
      : StylePart(std::move(app), sheet, target), edge_(edge) {}
  std::string className() const override { return "BORDER"; }

 protected:
  Value read(const std::string& n) override;
  void write(const std::string& n, const Value& v) override;

 private:
  int edge_;  // automation::Edge
};

}  // namespace tavro::spreadsheet::excel
