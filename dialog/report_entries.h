// The two entries the end call hands a closed report to, passed down from the start of
// the program: the library's own (TAVRO and TAVROXL), or a stand-in of a test.
#pragma once

#include <utility>
#include <vector>

#include "frontend/entry_services.h"
#include "runtime/value.h"
#include "spreadsheet/xl_entry.h"

namespace tavro::dialog {

class ReportEntries {
 public:
  virtual ~ReportEntries() = default;
  // The ten parameters of the entry; gives what it returns: .F. when the report was
  // not printed or shown, NIL when the entry tells nothing.
  virtual Value print(std::vector<Value>& params) = 0;        // TAVRO
  virtual Value spreadsheet(std::vector<Value>& params) = 0;  // TAVROXL
};

// TAVRO and TAVROXL themselves: TAVRO with the print entry's services given, TAVROXL
// handing its work to `sheet`.
class LibraryEntries final : public ReportEntries {
 public:
  explicit LibraryEntries(frontend::EntryServices entry = frontend::libraryEntryServices(),
                          spreadsheet::XlEntryServices sheet = spreadsheet::libraryXlEntry())
      : entry_(std::move(entry)), sheet_(std::move(sheet)) {}
  Value print(std::vector<Value>& params) override;
  Value spreadsheet(std::vector<Value>& params) override;

 private:
  frontend::EntryServices entry_;
  spreadsheet::XlEntryServices sheet_;
};

}  // namespace tavro::dialog
