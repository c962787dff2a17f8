// The base of every spreadsheet object: members by name in any letter case, the model's
// refusals as run-time errors (subsystem "EXCEL") that name the member.
#pragma once

#include <memory>
#include <string>

#include "platform/automation/application.h"
#include "runtime/error.h"
#include "spreadsheet/member_values.h"

namespace tavro::spreadsheet::excel {

// A refusal of the workbook model as the run-time raises it: "EXCEL" with the code for
// the refusal's kind, naming the member; the refusal's name stays with it.
class AutomationError : public RuntimeError {
 public:
  AutomationError(const std::string& member, const automation::Refusal& refusal);
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

class AutomationObject : public Object {
 public:
  explicit AutomationObject(std::shared_ptr<automation::Application> app) : app_(std::move(app)) {}

  Value get(const std::string& name) final;
  void set(const std::string& name, const Value& value) final;
  Value call(const std::string& name, Args& args) final;

  const std::shared_ptr<automation::Application>& app() const { return app_; }

 protected:
  virtual Value read(const std::string& name) { unknown(name); }
  virtual void write(const std::string& name, const Value&) { unknown(name); }
  // A call without arguments reads a property.
  virtual Value send(const std::string& name, Args& args);

  template <class F>
  Value guard(const std::string& name, F&& op) {
    try {
      return op();
    } catch (const automation::Refusal& f) {
      throw AutomationError(name, f);
    }
  }

  std::shared_ptr<automation::Application> app_;
};

// The automation name of a failure: a refusal's name ("DISP_E_UNKNOWNNAME",
// "DISP_E_EXCEPTION", ...), else the description of a run-time error, else what().
std::string failureName(const std::exception& failure);

}  // namespace tavro::spreadsheet::excel
