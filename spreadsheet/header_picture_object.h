// The picture of one part of the page header (Left/Center/RightHeaderPicture).
#pragma once

#include "platform/automation/sheet.h"
#include "spreadsheet/automation_object.h"

namespace tavro::spreadsheet::excel {

// A view on one entry of the sheet's page settings: two objects for the same sheet and part read
// and write the same file name.
class HeaderPictureObject : public AutomationObject {
 public:
  HeaderPictureObject(std::shared_ptr<automation::Application> app, automation::Sheet* sheet, int part)
      : AutomationObject(std::move(app)), sheet_(sheet), part_(part) {}
  std::string className() const override { return "GRAPHIC"; }

 protected:
  Value read(const std::string& n) override;
  void write(const std::string& n, const Value& v) override;

 private:
  // Not owned; the sheet must outlive this object.
  automation::Sheet* sheet_;
  // Used directly as the index into headerPicture, so it must be a valid part.
  int part_;  // automation::HeaderPart
};

}  // namespace tavro::spreadsheet::excel
