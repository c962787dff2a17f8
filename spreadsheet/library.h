// The library's start-up with the spreadsheet output: the print front end's public
// routines and IMP_XLS, ACTIVEPRN and TAVROXL, all reachable by name.
#pragma once

#include "spreadsheet/xl_entry.h"

namespace tavro::spreadsheet {

// Registers the spreadsheet routines only: IMP_XLS and ACTIVEPRN by name over `xls`,
// TAVROXL handing its work to `entry`.
void registerSpreadsheetRoutines(XlsServices xls, XlEntryServices entry);
// Every public routine of the library; called once by each program before its main
// routine; calling it again changes nothing. Without services, the library's own.
void registerLibrary();
void registerLibrary(XlsServices xls, XlEntryServices entry);

}  // namespace tavro::spreadsheet
