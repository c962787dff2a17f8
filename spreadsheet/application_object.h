// Application: the workbooks, the active workbook and sheet, the alerts, visibility and
// printer settings, and Quit.
#pragma once

#include "spreadsheet/automation_object.h"

namespace tavro::spreadsheet::excel {

class ApplicationObject : public AutomationObject {
 public:
  using AutomationObject::AutomationObject;
  std::string className() const override { return "APPLICATION"; }

 protected:
  Value read(const std::string& n) override;
  void write(const std::string& n, const Value& v) override;
};

}  // namespace tavro::spreadsheet::excel
