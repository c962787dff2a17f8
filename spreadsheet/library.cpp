/*
 * Binds public routine names to closures that unpack the argument vector and pass the services on.
 * The overload without services builds the library's own and goes on to the other, which registers
 * the print front end before the spreadsheet routines.
 */
#include "spreadsheet/library.h"

#include <memory>

#include "engine/job/job_surface.h"
#include "frontend/library.h"
#include "runtime/routines.h"
#include "spreadsheet/imp_xls.h"
#include "spreadsheet/xl_entry.h"

namespace tavro::spreadsheet {
using engine::argAt;

void registerSpreadsheetRoutines(XlsServices xls, XlEntryServices entry) {
  // Both closures below hold this one const copy, which lives as long as either of them stays
  // registered.
  auto shared = std::make_shared<const XlsServices>(std::move(xls));
  Routines::add("IMP_XLS", [shared](std::vector<Value>& args) {
    IMP_XLS(argAt(args, 0), argAt(args, 1), argAt(args, 2), argAt(args, 3), argAt(args, 4), argAt(args, 5), *shared);
    return Value();
  });
  Routines::add("ACTIVEPRN", [shared](std::vector<Value>& args) { return ACTIVEPRN(argAt(args, 0), *shared); });
  // .T. when the workbook was made and handed on.
  Routines::add("TAVROXL", [entry = std::move(entry)](std::vector<Value>& args) { return Value(TAVROXL(args, entry)); });
}

void registerLibrary() {
  // Kept as a named value and copied, since the same services also go into making the entry's
  // services.
  XlsServices xls = libraryXls();
  registerLibrary(xls, libraryXlEntry(xls));
}

void registerLibrary(XlsServices xls, XlEntryServices entry) {
  frontend::registerLibrary();
  registerSpreadsheetRoutines(std::move(xls), std::move(entry));
}

}  // namespace tavro::spreadsheet
