// The print surface as an object of the run-time: the tag actions reach it by member
// name in any letter case ("oPrinter:SetFont(,,12,,,,255)"), positional arguments with
// an empty position arriving as NIL, which keeps the current value.
#pragma once

#include <memory>

#include "platform/printing/print_surface.h"
#include "runtime/value.h"

namespace tavro {

class PrinterObject : public Object {
 public:
  explicit PrinterObject(std::shared_ptr<printing::PrintSurface> surface);

  std::string className() const override { return "PRINTER"; }
  Value get(const std::string& name) override;
  void set(const std::string& name, const Value& value) override;
  Value call(const std::string& name, std::vector<Value>& args) override;

  printing::PrintSurface& surface() { return *surface_; }
  const std::shared_ptr<printing::PrintSurface>& shared() const { return surface_; }

 private:
  std::shared_ptr<printing::PrintSurface> surface_;
};

ObjectRef makePrinterObject(std::shared_ptr<printing::PrintSurface> surface);

}  // namespace tavro
