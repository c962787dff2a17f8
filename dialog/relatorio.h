// RELATORIO, the report output dialog, called twice around one report.
//
// An application opens a report with the begin call, which asks where the report goes
// (screen, default printer, another printer, file; copies) and points the printer
// channel at a new report file; it then writes the report with positioned writes
// (console::current().say(row, col, text), or writeAt() below): a smaller row than the
// current one starts a new page, and so does eject(); the end call closes the file, adds
// the configuration line for the printer destinations and hands the file to TAVRO or
// TAVROXL, or keeps it.
//
//   tavro::dialog::registerDialog();            // once, after frontend::registerLibrary()
//   int where = tavro::dialog::beginReport({.mode = 4});
//   tavro::dialog::writeAt(0, 0, "[B]Title[\\B]");
//   tavro::dialog::endReport({.landscape = true});
//
// The state between the two calls lives in program-wide dynamic variables (NOMEXXX,
// NSAIDA, ATELAXXX, NMODO, NCOPIAS, NMAXROW, NMAXCOL); an application's own variable of
// one of those names is the one used (NMODO ends as the mode's decimal text).
#pragma once

#include <string_view>
#include <vector>

#include "runtime/value.h"

namespace tavro {

// The routine itself: positional arguments, an empty position as NIL. Argument 1 = 1
// is the begin call (2 fixed destination, 3 file name, 4 enabled options, 5 mode,
// 9 copies); anything else is the end call (2 landscape, 3 printer, 4 pitch, 5 margins,
// 6 quality, 8 paper). Begin gives the destination (0 cancelled); end gives the
// destination, or NIL after a cancelled capture. A margins array gets its empty
// elements back as 0.
Value RELATORIO(std::vector<Value>& args);

}  // namespace tavro

namespace tavro::dialog {

// Makes RELATORIO reachable by name. TAVRO and TAVROXL are called by name too, so a
// program registers the print entry (frontend::registerLibrary) and, for spreadsheet
// reports, the spreadsheet entry.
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
// The end call: the destination, NIL after a cancelled capture.
Value endReport(const ReportEnd& end = {});

// A positioned write into the report while the capture is open.
void writeAt(int row, int col, std::string_view text);
// Ends the page: the next write starts a new one.
void eject();

}  // namespace tavro::dialog
