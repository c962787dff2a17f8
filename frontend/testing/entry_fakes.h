// Print entry services that only note their calls, for tests of the entry's callers.
#pragma once

#include <string>
#include <vector>

#include "frontend/entry_services.h"
#include "runtime/error.h"

namespace tavro::frontend::testing {

// Each service notes "print FILE", "view FILE", "spooler FILE" or "help"; the print
// and the viewer take the report, the spooler ends the program as the real one does.
inline EntryServices notingEntry(std::vector<std::string>& calls) {
  EntryServices s;
  s.print = [&calls](const Value& file, const Value&, const Value&, const Value&, const Value&, const Value&,
                     const engine::TagTable&, const engine::JobServices&) {
    calls.push_back("print " + file.asText());
    return engine::PrintEnd::Printed;
  };
  s.printOpened = [&calls](engine::OpenedReport& report, const Value&, const Value&, const Value&, const Value&,
                           const engine::TagTable&, const engine::JobServices&) {
    calls.push_back("print " + report.file.path());
    return engine::PrintEnd::Printed;
  };
  s.view = [&calls](const Value& file, const Value&, const Value&, const EntryServices&, const engine::TagTable&) {
    calls.push_back("view " + file.asText());
    return true;
  };
  s.spooler = [&calls](const EntryCall& call, const EntryServices&) {
    calls.push_back("spooler " + call.file);
    endProgram(0);
  };
  s.help = [&calls](const std::vector<std::string>&) { calls.push_back("help"); };
  return s;
}

}  // namespace tavro::frontend::testing
