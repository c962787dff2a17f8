// Font, Interior and Border: style properties of what a range reaches.
#pragma once

#include <functional>

#include "platform/automation/sheet.h"
#include "spreadsheet/automation_object.h"

namespace tavro::spreadsheet::excel {

class StylePart : public AutomationObject {
 public:
  StylePart(std::shared_ptr<automation::Application> app, automation::Sheet* sheet, automation::Target target)
      : AutomationObject(std::move(app)), sheet_(sheet), target_(target) {}

 protected:
  // The look of the target's first position.
  const automation::Style& look() const;
  void edit(const std::function<void(automation::Style&)>& fn);

  automation::Sheet* sheet_;
  automation::Target target_;
};

}  // namespace tavro::spreadsheet::excel
