// The neighbours of the print entry: built once by the program's start-up and handed
// down to the entry, its viewer and its spooler; tests build their own. The prints take
// the tag table the entry built and the job services to print under.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/job/imp_txt.h"
#include "engine/job/job_services.h"
#include "frontend/entry_parameters.h"
#include "runtime/value.h"

namespace tavro::frontend {

struct EntryServices {
  std::function<engine::PrintEnd(const Value& file, const Value& outputSwitch, const Value& mode,
                                 const Value& pitch, const Value& options, const Value& copies,
                                 const engine::TagTable& tags, const engine::JobServices& job)>
      print;
  // The spooler's print of a report it opened itself (with "/P" or "/P:NAME" and mode 4).
  std::function<engine::PrintEnd(engine::OpenedReport& report, const Value& outputSwitch, const Value& mode,
                                 const Value& pitch, const Value& options, const engine::TagTable& tags,
                                 const engine::JobServices& job)>
      printOpened;
  // The viewer; true when it read (and so consumed) the report. `entry`: the services
  // the entry was given, whose print the viewer's print keys use (with `tags`).
  std::function<bool(const Value& file, const Value& outputSwitch, const Value& request, const EntryServices& entry,
                     const engine::TagTable& tags)>
      view;
  // Never returns: ends the program. `entry` as for the viewer.
  std::function<void(const EntryCall& call, const EntryServices& entry)> spooler;
  // Writes the help lines (default: the console's line output).
  std::function<void(const std::vector<std::string>& lines)> help;
  // The services the entry's prints run under (and its own messages go to).
  engine::JobServices job;
};

// The real neighbours: the interpreter's print, the viewer, the stand-alone spooler, the
// console's line output, and the library's job services with the console's printer
// chooser.
EntryServices libraryEntryServices();

}  // namespace tavro::frontend
