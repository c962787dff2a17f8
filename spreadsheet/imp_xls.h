// IMP_XLS: one report in spreadsheet tags made into a workbook beside it, then shown,
// printed or kept by its output switch; and ACTIVEPRN, the printer it prints on.
#pragma once

#include <functional>
#include <string>

#include "frontend/chooser_dialogs.h"
#include "platform/printing/delivery.h"
#include "platform/printing/printers.h"
#include "runtime/value.h"

namespace tavro::spreadsheet {

// The neighbours of the workbook build: built at the program's start-up, or by a test
// with fakes.
struct XlsServices {
  // A new spreadsheet application that tells `written` of each PDF it writes; throws
  // when none can be started.
  std::function<Value(const printing::DocumentWritten& written)> startApplication;
  // The message box with its one OK button.
  std::function<void(const std::string& text)> message;
  std::function<printing::Printers&()> printers;
  std::function<frontend::ChooserDialogs&()> dialogs;
  printing::DocumentWritten written;  // none: nobody is told
};

// The library's own: the spreadsheet application, the console's message box, the
// system's printers and the console's chooser dialogs.
XlsServices libraryXls();

// What became of the report; IMP_XLS itself returns nothing to its callers. NoOutput:
// the switch chose no output mode, so the report and the workbook were kept.
enum class XlsOutcome { Delivered, Kept, NotStarted, NoOutput };

XlsOutcome IMP_XLS(const Value& report, const Value& outputSwitch, const Value& mode, const Value& pitchSwitch,
                   const Value& options, const Value& copies);
XlsOutcome IMP_XLS(const Value& report, const Value& outputSwitch, const Value& mode, const Value& pitchSwitch,
                   const Value& options, const Value& copies, const XlsServices& services);

// {name, port} or "-1". An empty name lets the user choose from the printer list.
Value ACTIVEPRN(const Value& name);
Value ACTIVEPRN(const Value& name, const XlsServices& services);

// The workbook beside the report: the extension of the file name replaced by "XLS"
// (".XLS" added to a name without one), made absolute from the current folder.
std::string workbookPath(const std::string& report);

// The report's lines as the re-wrap check loads them: word-wrapped at 254 columns, only
// CR LF ending a line, tabs expanded to multiples of 4, one final 0x1A dropped.
std::vector<std::string> wrappedLines(std::string_view report);
std::size_t wrappedLineCount(std::string_view report);

}  // namespace tavro::spreadsheet
