// PageSetup: the sheet's paper, orientation, margins, header texts and pictures, and
// the rows printed on every page.
#pragma once

#include "platform/automation/sheet.h"
#include "spreadsheet/automation_object.h"

namespace tavro::spreadsheet::excel {

class PageSetupObject : public AutomationObject {
 public:
  PageSetupObject(std::shared_ptr<automation::Application> app, automation::Sheet* sheet)
      : AutomationObject(std::move(app)), sheet_(sheet) {}
  std::string className() const override { return "PAGESETUP"; }

 protected:
  Value read(const std::string& n) override;
  void write(const std::string& n, const Value& v) override;

 private:
  automation::Sheet* sheet_;
};

}  // namespace tavro::spreadsheet::excel
