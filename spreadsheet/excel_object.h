// The spreadsheet application as an object of the run-time: the workbook model of
// platform/automation reached late-bound by member name, in any letter case, with NIL
// for an empty position, as the print surface is.
//
// Members (R read, W assign, C call; a call without arguments also reads):
//   Application  Workbooks R, ActiveWorkbook R, ActiveSheet R, DisplayAlerts RW,
//                Visible RW, ActivePrinter RW ("name em port"), Quit C
//   Workbooks    Add C (a new workbook with one sheet; it becomes the active one), Count R
//   Workbook     SaveAs(path) C, ActiveSheet R
//   Worksheet    Cells R (the whole sheet) / Cells(row, column) C, Range(address) C,
//                Columns(n) C, PageSetup R, PrintOut(from, to, copies) C, PrintPreview C
//   Range        Value RW, NumberFormat RW, Font R, Interior R, Borders(n) C (1 left,
//                2 right, 3 top, 4 bottom), HorizontalAlignment RW, VerticalAlignment RW,
//                WrapText RW, Merge C, ColumnWidth RW
//   Font         Name, Size, Bold, Italic, Underline, Superscript, Subscript, Shadow,
//                OutlineFont, Strikethrough, ColorIndex (1..56 of the standard palette)
//   Interior     ColorIndex;  Border  LineStyle
//   PageSetup    Orientation (1 portrait, 2 landscape), Draft, PaperSize, LeftMargin,
//                RightMargin, TopMargin, BottomMargin, HeaderMargin, FooterMargin (points),
//                LeftHeader, CenterHeader, RightHeader, PrintTitleRows ("$1:$3"),
//                Left/Center/RightHeaderPicture R (an object with Filename RW)
// Whole-sheet settings (Cells:Font:Size) are the sheet's default style. Values: numbers,
// texts (code page 850), logicals, dates (stored as date serials); a text beginning
// "=" is a formula, "=@" the same formula. Number formats are written in the user's
// locale ("#.##0,00"), read back as given, and saved in the file's form ("#,##0.00").
//
// Failures: a member the model lacks or a value it refuses (row 0, a bad range
// address, a picture it cannot read, a save or print that fails) throws RuntimeError
// (subsystem "EXCEL"), which the evaluator hands to the default error handler. The same
// failure inside a guarded block goes to its recovery; the error keeps the failure's
// name ("DISP_E_UNKNOWNNAME", "DISP_E_EXCEPTION", ...).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/automation/application.h"
#include "platform/outcome/outcome.h"
#include "platform/printing/delivery.h"
#include "runtime/value.h"

namespace tavro::spreadsheet {

// A new application each time (never one already running), printing through CUPS and
// LibreOffice and previewing on the console; `written` is told of each PDF it writes.
ObjectRef createExcelApplication(const printing::DocumentWritten& written);
// The same over other services (tests: a fake converter, printers or preview).
ObjectRef createExcelApplication(automation::Services services);

// Starts an application through `start` in a guarded block: the application, or an error
// whose text is the automation name of what failed ("" when `start` gave no object).
Outcome<Value> startApplication(const std::function<Value()>& start);

// The model behind an application object made here (nullptr for any other value).
std::shared_ptr<automation::Application> applicationOf(const Value& v);

}  // namespace tavro::spreadsheet
