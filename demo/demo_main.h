// MAIN of the demonstration program: console set-up, the start screen, the orientation
// and spreadsheet-test menus, and one report written between the report output
// dialog's begin and end calls.
#pragma once

#include "dialog/report_entries.h"

namespace tavro::demo {

// Runs inside the program's start-up (runProgram) on the installed console; the report
// goes through the dialog to `entries`. Esc in the first menu ends the program at once
// with code 0, before any report exists.
void MAIN(dialog::ReportEntries& entries);

}  // namespace tavro::demo
