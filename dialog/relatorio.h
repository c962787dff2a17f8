// RELATORIO, the report output dialog, called twice around one report.
//
// An application opens a report with the begin call, which asks where the report goes
// (screen, default printer, another printer, file; copies) and points the printer
// channel at a new report file; it then writes the report with positioned writes
// (console::current().say(row, col, text), or writeAt() below): a smaller row than the
// current one starts a new page, and so does eject(); the end call closes the file, adds
// the configuration line for the printer destinations and hands the file to TAVRO or
// TAVROXL, or keeps it, and says what became of it.
//
//   int main(int argc, char** argv) {
//     return tavro::runProgram(argc, argv, [](const std::vector<std::string>&) {
//       tavro::console::start();
//       tavro::dialog::registerDialog();   // RELATORIO, TAVRO, TAVROXL and the rest
//       int where = tavro::dialog::beginReport({.mode = 4});
//       tavro::dialog::writeAt(0, 0, "[B]Title[\\B]");
//       tavro::dialog::ReportResult r = tavro::dialog::endReport({.landscape = true});
//       if (r.exitCode) tavro::endProgram(*r.exitCode);   // not printed: r.reason says why
//     });
//   }
//
// The end of the program (the user chose Quit, a printer that does not exist) is the
// exception tavro::ProgramExit (runtime/error.h, a std::exception): runProgram catches it
// and returns its code, after the tables are closed and the terminal restored; a plain
// main() catches it itself. Every scratch file is gone by then. The end call never lets
// it through: it returns it as ReportResult::exitCode.
//
// The state between the two calls lives in program-wide dynamic variables (NOMEXXX,
// NSAIDA, ATELAXXX, NMODO, NCOPIAS, NMAXROW, NMAXCOL); an application's own variable of
// one of those names is the one used (NMODO ends as the mode's decimal text).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialog/report_entries.h"
#include "runtime/value.h"

namespace tavro::printing {
class Printers;
}

namespace tavro {

// The routine itself: positional arguments, an empty position as NIL. Argument 1 = 1
// is the begin call (2 fixed destination, 3 file name, 4 enabled options, 5 mode,
// 9 copies); anything else is the end call (2 landscape, 3 printer, 4 pitch, 5 margins,
// 6 quality, 8 paper). Begin gives the destination (0 cancelled); end gives the
// destination, or NIL after a cancelled capture. A margins array gets its empty
// elements back as 0.
Value RELATORIO(std::vector<Value>& args);
// The same, the end call handing the report to `entries` in place of TAVRO and TAVROXL.
Value RELATORIO(std::vector<Value>& args, dialog::ReportEntries& entries);
// The same, the screen destination looking for a PDF printer among `printers` in place
// of the system's.
Value RELATORIO(std::vector<Value>& args, dialog::ReportEntries& entries, printing::Printers& printers);

}  // namespace tavro

namespace tavro::dialog {

// Makes RELATORIO reachable by name, with the library's own (TAVRO, TAVROXL and the
// routines they call by name: spreadsheet::registerLibrary). Calling it again changes
// nothing.
void registerDialog();

struct ReportBegin {
  Value destination = {};   // 1 screen, 2 default printer, 3 other printer, 4 file; NIL: ask
  Value fileName = {};      // NIL: a scratch name "TEL" + n
  Value enabled = {};       // digits of the menu options that may be chosen; NIL: "12345"
  Value mode = {};          // 5 spreadsheet, else the printer-selection mode; NIL: 4
  Value copies = {};        // NIL: 1
};

struct ReportEnd {
  Value landscape = {};     // .T. for landscape
  Value printer = {};       // the other printer's name (destination 3); NIL: the user chooses
  Value pitch = {};         // number or text; NIL: "10"
  Value margins = {};       // array of four numbers (top, bottom, left, right) or "t,b,l,r"
  Value quality = {};       // 1 draft to 4 high
  Value paper = {};         // "CARTA", "A4", "OFICIO", "A5", "A3" or "PAG:n"
};

// The begin call: the destination chosen (0 when cancelled; the report written
// afterwards then goes into a throwaway file that the end call deletes).
int beginReport(const ReportBegin& begin = {});
// What became of a report.
enum class ReportOutcome {
  Cancelled,   // the capture was cancelled: nothing printed, the throwaway file deleted
  Printed,     // the job went to the printer; on the built-in PDF printer `document` is the PDF
  Shown,       // shown in the viewer, or the workbook in the spreadsheet preview
  Kept,        // kept as a file (the file destination): `file`, and for mode 5 its workbook
  Declined,    // the user chose no printer: not printed, the report deleted
  NotPrinted,  // not printed or shown: `reason` says why (when the user was told), `file` stays
};

struct ReportResult {
  Value destination;             // 1 to 4 as the begin call took it; NIL after a cancelled capture
  ReportOutcome outcome = ReportOutcome::Cancelled;
  std::string reason;            // the message the user was shown (code page 850); "" when none
  std::string file;              // the report file handed on or kept ("" when cancelled)
  std::string document;          // the PDF the built-in PDF printer wrote, "" for any other
  // Set when the program was ended during the call (a printer that does not exist, Quit
  // on an error): the application ends now with this exit code.
  std::optional<int> exitCode;
};

// The end call.
ReportResult endReport(const ReportEnd& end = {});
// The same, handing the report to `entries` in place of TAVRO and TAVROXL.
ReportResult endReport(const ReportEnd& end, ReportEntries& entries);

// A positioned write into the report while the capture is open.
void writeAt(int row, int col, std::string_view text);
// Ends the page: the next write starts a new one.
void eject();

}  // namespace tavro::dialog
