#include "spreadsheet/library.h"

#include "engine/job/job_surface.h"
#include "frontend/library.h"
#include "runtime/routines.h"
#include "spreadsheet/imp_xls.h"
#include "spreadsheet/xl_entry.h"

namespace tavro::spreadsheet {
using engine::argAt;

void registerSpreadsheetRoutines(XlEntryServices entry) {
  Routines::add("IMP_XLS", [](std::vector<Value>& args) {
    IMP_XLS(argAt(args, 0), argAt(args, 1), argAt(args, 2), argAt(args, 3), argAt(args, 4), argAt(args, 5));
    return Value();
  });
  Routines::add("ACTIVEPRN", [](std::vector<Value>& args) { return ACTIVEPRN(argAt(args, 0)); });
  // .T. when the workbook was made and handed on.
  Routines::add("TAVROXL", [entry = std::move(entry)](std::vector<Value>& args) { return Value(TAVROXL(args, entry)); });
}

void registerLibrary(XlEntryServices entry) {
  frontend::registerLibrary();
  registerSpreadsheetRoutines(std::move(entry));
}

}  // namespace tavro::spreadsheet
