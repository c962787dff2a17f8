// Workbooks: the application's open workbooks, Add and Count.
#pragma once

#include "spreadsheet/automation_object.h"

namespace tavro::spreadsheet::excel {

class WorkbooksObject : public AutomationObject {
 public:
  using AutomationObject::AutomationObject;
  std::string className() const override { return "WORKBOOKS"; }

 protected:
  Value read(const std::string& n) override;
};

}  // namespace tavro::spreadsheet::excel
