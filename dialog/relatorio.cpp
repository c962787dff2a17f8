/*
 * Runs the report dialog's begin and end calls. The RELATORIO overloads fill in the library's
 * entries and the system's printers, and the last one lets startCall() decide which of the two
 * calls it is. beginReport() and endReport() lay typed fields out as positional arguments for it.
 * endReport() also gathers, from a watch and the state variables, what became of the report.
 */
#include "dialog/relatorio.h"

#include "console/console.h"
#include "dialog/capture_state.h"
#include "dialog/hand_off_watch.h"
#include "platform/printing/printers.h"
#include "runtime/error.h"
#include "runtime/routines.h"
#include "runtime/variables.h"
#include "spreadsheet/library.h"

namespace tavro {

Value RELATORIO(std::vector<Value>& args) {
  dialog::LibraryEntries entries;
  return RELATORIO(args, entries);
}

Value RELATORIO(std::vector<Value>& args, dialog::ReportEntries& entries) {
  printing::SystemPrinters printers;
  return RELATORIO(args, entries, printers);
}

Value RELATORIO(std::vector<Value>& args, dialog::ReportEntries& entries, printing::Printers& printers) {
  RoutineFrame frame("RELATORIO");
  // Made after the frame and so gone before it, once the result is there.
  console::FieldsAside aside;
  dialog::CallStart call = dialog::startCall(args);
  Value result = call.begin ? dialog::beginCall(call, aside) : dialog::endCall(call, aside, entries, printers);
  // A margins array is the caller's own: the 0s written into it are seen there.
  return result;
}

}  // namespace tavro

namespace tavro::dialog {

void registerDialog() {
  spreadsheet::registerLibrary();
  // The lambda settles which of the three overloads the name stands for.
  Routines::add("RELATORIO", [](std::vector<Value>& args) { return RELATORIO(args); });
}

int beginReport(const ReportBegin& b) {
  // The three empty values hold positions 6 to 8, so that the copies come ninth.
  std::vector<Value> args{Value(1), b.destination, b.fileName, b.enabled, b.mode, Value(), Value(), Value(), b.copies};
  return static_cast<int>(RELATORIO(args).asNumber());
}

ReportResult endReport(const ReportEnd& e) {
  LibraryEntries entries;
  return endReport(e, entries);
}

ReportResult endReport(const ReportEnd& e, ReportEntries& entries) {
  // The 0 makes this the end call; the empty seventh value keeps the paper in position 8.
  std::vector<Value> args{Value(0), e.landscape, e.printer, e.pitch, e.margins, e.quality, Value(), e.paper, Value()};
  ReportResult result;
  // Has to be in place before the call, as it notes the hand-off while RELATORIO runs.
  HandOffWatch watch;
  try {
    // When this throws, nothing is assigned, and the handler takes the destination from NSAIDA.
    result.destination = RELATORIO(args, entries);
  } catch (const ProgramExit& exit) {
    // Unwound to here: the entry's scratch files are gone, the report stays.
    result.destination = state("NSAIDA");
    result.exitCode = exit.code;
  }
  const HandOffSeen& seen = watch.seen();
  result.outcome = reportOutcome(result.destination, seen, result.exitCode.has_value());
  result.reason = seen.message;
  result.document = seen.document;
  // With no entry noted, the file name comes from the state variable instead.
  if (result.outcome != ReportOutcome::Cancelled) result.file = seen.entry.empty() ? stateText("NOMEXXX") : seen.file;
  return result;
}

void writeAt(int row, int col, std::string_view text) { console::current().say(row, col, text); }

void eject() { (void)console::current().printer().eject(); }

}  // namespace tavro::dialog
