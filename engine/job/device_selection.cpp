/*
 * Turns the output switch into a job printer name. A switch that carries a name is matched against
 * the installed printers, and a match on an LPT port may become the text printer; other switches
 * go to the job's chooser.
 */
#include "engine/job/device_selection.h"

#include "engine/job/job_services.h"
#include "engine/job/printer_table.h"
#include "runtime/error.h"
#include "runtime/text.h"

namespace tavro::engine {

namespace {

std::string portOf(printing::Printers& printers, const std::string& name) {
  for (const printing::PrinterEntry& entry : printers.details())
    if (entry.name == name) return entry.port;
  return "";  // a printer that cannot be opened has no port: it prints as a Windows printer
}

std::string namedPrinter(std::string_view requested, const Value& mode,
                         printing::Printers& printers, const JobServices& job) {
  std::string wanted = text::upper(requested);
  for (const std::string& name : printers.names()) {
    if (text::upper(name) != wanted) continue;
    std::string port = portOf(printers, name).substr(0, 4);
    // The order matters: chooseTextPrinter is asked only in mode 4 and on an LPT port, given
    // "LPT1" for "LPT1:". When it declines, the match stays a Windows printer.
    if (selectionMode(mode) == 4 && text::upper(port.substr(0, 3)) == "LPT" &&
        chooseTextPrinter(printerLookupName(name), port, name))
      return "TXT";
    return name;
  }
  tell(job, {"Nao existe impressora com o nome \"" + std::string(requested) + "\""});
  endJob(job);
}

}  // namespace

std::string selectDevice(std::string_view outputSwitch, const Value& mode, printing::Printers& printers,
                         const JobServices& job) {
  // "/P:" has just three characters and goes to the chooser, while "/P:x" names printer "x".
  if (outputSwitch.find(':') != std::string_view::npos && outputSwitch.size() > 3)
    return namedPrinter(outputSwitch.substr(3), mode, printers, job);
  return job.choosePrinter ? job.choosePrinter(mode) : std::string(kCancelled);
}

}  // namespace tavro::engine
