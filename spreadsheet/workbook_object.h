// Workbook: its active sheet and SaveAs.
#pragma once

#include "spreadsheet/automation_object.h"

namespace tavro::spreadsheet::excel {

// A script's handle on one open workbook. It shares ownership of the application but keeps only a
// plain pointer to the book, which must therefore outlive every use of the handle.
class WorkbookObject : public AutomationObject {
 public:
  WorkbookObject(std::shared_ptr<automation::Application> app, automation::Workbook* book)
      : AutomationObject(std::move(app)), book_(book) {}
  std::string className() const override { return "WORKBOOK"; }

 protected:
  Value read(const std::string& n) override;
  Value send(const std::string& n, Args& args) override;

 private:
  automation::Workbook* book_;
};

}  // namespace tavro::spreadsheet::excel
