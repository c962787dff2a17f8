// What one end call's hand-off came to, as the entry and its neighbours told it: the
// application's view of its report (printed, shown, kept, not printed and why).
#pragma once

#include <optional>
#include <string>

#include "dialog/relatorio.h"
#include "engine/job/imp_txt.h"
#include "engine/job/job_services.h"
#include "frontend/entry_services.h"
#include "runtime/value.h"
#include "spreadsheet/imp_xls.h"
#include "spreadsheet/xl_entry.h"

namespace tavro::dialog {

struct HandOffSeen {
  std::string entry;                               // "TAVRO", "TAVROXL"; "" when none was called
  std::string file;                                // the report file handed on
  std::optional<Value> returned;                   // what the entry returned
  std::optional<engine::PrintEnd> print;           // how the print entry's print ended
  std::optional<bool> viewed;                      // whether the viewer read the report
  std::optional<spreadsheet::XlsOutcome> workbook; // what became of the workbook
  std::string message;                             // the last message box, its lines joined
  std::string document;                            // the PDF the built-in printer wrote
};

// While it lives, the entries' services that watchedEntry and watchedSheet hand on are
// watched (all still called): their outcomes, the job's messages and the documents
// written. The end call notes the entry it calls. One at a time.
class HandOffWatch {
 public:
  HandOffWatch();
  ~HandOffWatch();
  HandOffWatch(const HandOffWatch&) = delete;
  HandOffWatch& operator=(const HandOffWatch&) = delete;
  const HandOffSeen& seen() const { return seen_; }

 private:
  HandOffSeen seen_;
};

// The watch of the running end call, nullptr when none watches.
HandOffSeen* watchedHandOff();

// The print entry's services, noting their print and viewer outcomes, the job's messages
// and its documents in the running watch (unchanged when none watches).
frontend::EntryServices watchedEntry(frontend::EntryServices entry);

// `sheet`, its workbook build and documents noted by the running watch when one watches.
spreadsheet::XlEntryServices watchedSheet(spreadsheet::XlEntryServices sheet);

// What became of the report of an end call that gave `destination` (NIL: cancelled),
// from what its hand-off was seen to do; `ended`: the program was ended during it.
ReportOutcome reportOutcome(const Value& destination, const HandOffSeen& seen, bool ended);

}  // namespace tavro::dialog
