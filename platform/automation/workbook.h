// A workbook: its sheets, sharing one style table, and the name it was saved under.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/automation/sheet.h"
#include "platform/automation/style.h"

namespace tavro::automation {

class Workbook {
 public:
  explicit Workbook(std::string name) : name_(std::move(name)) {
    sheets_.push_back(std::make_unique<Sheet>("Plan1", styles_));
  }

  const std::string& name() const { return name_; }
  void rename(std::string name) { name_ = std::move(name); }
  Sheet& activeSheet() { return *sheets_.front(); }
  const std::vector<std::unique_ptr<Sheet>>& sheets() const { return sheets_; }
  const StyleTable& styles() const { return styles_; }

 private:
  std::string name_;
  StyleTable styles_;
  std::vector<std::unique_ptr<Sheet>> sheets_;
};

}  // namespace tavro::automation
