// The library's start-up with the spreadsheet output: the print front end's public
// routines and IMP_XLS, ACTIVEPRN and TAVROXL, all reachable by name.
#pragma once

#include "spreadsheet/xl_entry.h"

namespace tavro::spreadsheet {

// Registers the spreadsheet routines only; TAVROXL by name hands its work to `entry`.
void registerSpreadsheetRoutines(XlEntryServices entry = libraryXlEntry());
// Every public routine of the library; called once by each program before its main
// routine; calling it again changes nothing.
void registerLibrary(XlEntryServices entry = libraryXlEntry());

}  // namespace tavro::spreadsheet
