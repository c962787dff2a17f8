#include "engine/job/job_surface.h"

#include "engine/job/job_variables.h"
#include "engine/job/printer_object.h"
#include "engine/tags/tag_table.h"
#include "runtime/error.h"
#include "runtime/text.h"
#include "runtime/variables.h"

namespace tavro::engine {

printing::PrintSurface* surfaceOf(const Value& printer) {
  if (!printer.isObject()) return nullptr;
  auto* object = dynamic_cast<PrinterObject*>(printer.asObject().get());
  return object ? &object->surface() : nullptr;
}

printing::PrintSurface* jobSurface() {
  auto printer = vars::lookup(jobvar::kPrinter);
  return printer ? surfaceOf(*printer) : nullptr;
}

printing::PrintSurface& requireJobSurface(std::string_view routine) {
  if (auto* s = jobSurface()) return *s;
  argumentFailure(routine);
}

int charsetOfJob() {
  auto v = vars::lookup("CSTDCHAR");
  return charsetNumber(v && v->isText() ? v->asText() : std::string("255"));
}

const Value& argAt(const std::vector<Value>& args, std::size_t i) {
  static const Value nil;
  return i < args.size() ? args[i] : nil;
}

double numberArg(const Value& v, std::string_view routine) {
  if (!v.isNumber()) argumentFailure(routine);
  return v.asNumber();
}

int whole(double v) { return text::toInt(v); }

void argumentFailure(std::string_view routine) {
  throw errors::argument(std::string(routine)).defaultable();
}

}  // namespace tavro::engine
