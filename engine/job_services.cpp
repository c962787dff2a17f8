/*
 * Wires the print job's services to their real implementations and hands out one shared set, built
 * on first use. Callers get a mutable reference, so a replaced service stays replaced for later
 * callers.
 */
#include "engine/job_services.h"

#include <iostream>

#include "engine/device_selection.h"
#include "engine/function_tags.h"
#include "engine/printer_object.h"
#include "platform/codepage/cp850.h"
#include "platform/printing/print_jobs.h"
#include "platform/printing/printers.h"
#include "runtime/error.h"

namespace tavro::engine {
namespace {

// The choice box through the presenter the console installed; standard error without
// one (a run without a console).
void showMessage(const std::vector<std::string>& lines) {
  // The setter returns the previous presenter, so setting null and putting the result back reads
  // the installed one without changing it.
  ErrorPresenter* presenter = setErrorPresenter(nullptr);
  setErrorPresenter(presenter);
  if (!presenter) {
    for (const auto& l : lines) std::cerr << cp850::toUtf8(l) << '\n';
    return;
  }
  presenter->choose(lines, {"Ok"});
}

JobServices defaults() {
  JobServices s;
  s.openSurface = printing::openPrintSurface;
  s.surfaceObject = makePrinterObject;
  s.selectDevice = [](const std::string& outputSwitch, const Value& mode) {
    // Built anew at each selection rather than kept with the services.
    printing::SystemPrinters printers;
    return selectDevice(outputSwitch, mode, printers, showMessage);
  };
  s.functionTag = runFunctionTag;
  s.printRaw = printing::printRaw;
  s.message = showMessage;
  return s;
}

}  // namespace

JobServices& jobServices() {
  static JobServices services = defaults();
  return services;
}

}  // namespace tavro::engine
