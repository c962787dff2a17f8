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

}  // namespace

JobServices systemJobServices() {
  JobServices s;
  s.openSurface = printing::openPrintSurface;
  s.surfaceObject = makePrinterObject;
  s.selectDevice = [](const JobServices& job, const std::string& outputSwitch, const Value& mode) {
    printing::SystemPrinters printers;
    // The running job's message and chooser, so that their watchers see them too.
    return selectDevice(outputSwitch, mode, printers, job);
  };
  s.printRaw = [](const std::string& printer, int fd, const std::string& path) {
    return printing::printRaw(printer, fd, path);
  };
  s.message = showMessage;
  return s;
}

void endJob(const JobServices& job) {
  if (job.failsAlone) throw JobEnded{};
  endProgram(kReportKeptExitCode);
}

void tell(const JobServices& job, const std::vector<std::string>& lines) {
  if (job.message) job.message(lines);
}

}  // namespace tavro::engine
