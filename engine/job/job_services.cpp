#include "engine/job/job_services.h"

#include <iostream>

#include "console/console.h"
#include "console/widget_choice.h"
#include "engine/job/device_selection.h"
#include "engine/job/printer_object.h"
#include "platform/codepage/cp850.h"
#include "platform/printing/print_jobs.h"
#include "platform/printing/printers.h"
#include "runtime/error.h"

namespace tavro::engine {
namespace {

// The console's choice box with its single "Ok". A box that no key can answer (a run
// without a terminal, or a closed input) was never seen: standard error then says it.
void showMessage(const std::vector<std::string>& lines) {
  if (console::choiceBox(lines, {"Ok"}) == 0 && console::current().terminal().atEndOfInput())
    for (const auto& l : lines) std::cerr << cp850::toUtf8(l) << '\n';
}

// The services of the job's own room; function tags come from the engine's wiring above.
JobServices defaults() {
  JobServices s;
  s.openSurface = printing::openPrintSurface;
  s.surfaceObject = makePrinterObject;
  s.selectDevice = [](const std::string& outputSwitch, const Value& mode) {
    printing::SystemPrinters printers;
    // The message and chooser services as they stand at the call, so that their
    // watchers see them too.
    return selectDevice(
        outputSwitch, mode, printers,
        [](const std::vector<std::string>& lines) {
          if (jobServices().message) jobServices().message(lines);
          else showMessage(lines);
        },
        jobServices().choosePrinter);
  };
  s.printRaw = [](const std::string& printer, int fd, const std::string& path) {
    return printing::printRaw(printer, fd, path);
  };
  s.message = showMessage;
  return s;
}

}  // namespace

void endJob() {
  if (jobServices().failsAlone) throw JobEnded{};
  endProgram(kReportKeptExitCode);
}

JobServices& jobServices() {
  static JobServices services = defaults();
  return services;
}

}  // namespace tavro::engine
