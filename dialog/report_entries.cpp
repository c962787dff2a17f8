/*
 * Passes a closed report to TAVRO or TAVROXL, with the stored services wrapped so that the
 * hand-off is noted.
 */
#include "dialog/report_entries.h"

#include "dialog/hand_off_watch.h"
#include "frontend/print_entry.h"

namespace tavro::dialog {

Value LibraryEntries::print(std::vector<Value>& params) { return Value(TAVRO(params, watchedEntry(entry_))); }

Value LibraryEntries::spreadsheet(std::vector<Value>& params) { return Value(TAVROXL(params, watchedSheet(sheet_))); }

}  // namespace tavro::dialog
