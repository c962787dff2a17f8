// Worksheet: its Cells, Range and Columns, its PageSetup, printing and the preview.
#pragma once

#include "platform/automation/sheet.h"
#include "spreadsheet/automation_object.h"

namespace tavro::spreadsheet::excel {

class WorksheetObject : public AutomationObject {
 public:
  WorksheetObject(std::shared_ptr<automation::Application> app, automation::Sheet* sheet)
      : AutomationObject(std::move(app)), sheet_(sheet) {}
  std::string className() const override { return "WORKSHEET"; }

 protected:
  Value read(const std::string& n) override;
  Value send(const std::string& n, Args& args) override;

 private:
  Value range(automation::Target t);

  automation::Sheet* sheet_;
};

}  // namespace tavro::spreadsheet::excel
