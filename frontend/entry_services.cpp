/*
 * Connects the print entry to the engine, the viewer, the spooler and the console. The lambdas
 * capture nothing and only forward, so the tag table, job services and entry in force are those
 * the caller passes, not ones fixed here.
 */
#include "frontend/entry_services.h"

#include "console/console.h"
#include "engine/wiring/default_services.h"
#include "frontend/printer_chooser.h"
#include "frontend/spooler.h"
#include "frontend/viewer.h"

namespace tavro::frontend {

EntryServices libraryEntryServices() {
  engine::JobServices job = engine::libraryJobServices();
  // Must come before the move below, or the returned services would lack the chooser.
  job.choosePrinter = consoleChooser();
  // The fields are filled by position, so this order must follow EntryServices: both prints,
  // viewer, spooler, help, job. The `job` inside the print lambdas is their own parameter, not the
  // local one.
  return {
      [](const Value& file, const Value& outputSwitch, const Value& mode, const Value& pitch, const Value& options,
         const Value& copies, const engine::TagTable& tags, const engine::JobServices& job) {
        return engine::IMP_TXT(file, outputSwitch, mode, pitch, options, copies, tags, job);
      },
      [](engine::OpenedReport& report, const Value& outputSwitch, const Value& mode, const Value& pitch,
         const Value& options, const engine::TagTable& tags, const engine::JobServices& job) {
        return engine::IMP_TXT(report, outputSwitch, mode, pitch, options, tags, job);
      },
      [](const Value& file, const Value& outputSwitch, const Value& request, const EntryServices& entry,
         const engine::TagTable& tags) { return LERTEXTO(file, outputSwitch, request, entry, tags); },
      [](const EntryCall& call, const EntryServices& entry) { standAloneSpooler(call, entry); },
      [](const std::vector<std::string>& lines) {
        for (const std::string& line : lines) console::current().lineOut(line);
      },
      std::move(job),
  };
}

}  // namespace tavro::frontend
