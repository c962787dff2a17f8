// The library's start-up with the spreadsheet output: the print front end's public
// routines and IMP_XLS, ACTIVEPRN and TAVROXL, all reachable by name.
#pragma once

namespace tavro::spreadsheet {

// Registers the spreadsheet routines only.
void registerSpreadsheetRoutines();
// Every public routine of the library; called once by each program before its main
// routine; calling it again changes nothing.
void registerLibrary();

}  // namespace tavro::spreadsheet
