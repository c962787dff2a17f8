// TAVROXL, the library's entry for spreadsheet reports: the print entry's ten
// parameters, its syntax help and stand-alone confirmation, then IMP_XLS for the report
// or for every file a mask lists.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/value.h"
#include "spreadsheet/imp_xls.h"

namespace tavro {

namespace spreadsheet {

// What the entry hands its work to: built at the program's start-up, or by a test.
struct XlEntryServices {
  // IMP_XLS, telling `written` of each PDF it writes.
  std::function<XlsOutcome(const Value& file, const Value& outputSwitch, const Value& mode, const Value& pitch,
                           const Value& options, const Value& copies, const printing::DocumentWritten& written)>
      build;
  std::function<void(const std::vector<std::string>& lines)> help;
  // Shows a refusal; the entry then ends the program with exit code 1.
  std::function<void(const std::string& text)> refuse;
  // What the entry's builds tell of their PDFs.
  printing::DocumentWritten written;
};

// The library's own: IMP_XLS over `xls`, the help on the console, the refusal in `xls`'s
// message box; its builds tell what `xls` tells.
XlEntryServices libraryXlEntry(XlsServices xls = libraryXls());

}  // namespace spreadsheet

// True when every report was made into a workbook; false when one could not be (the
// application did not start), the report then kept.
bool TAVROXL(const std::vector<Value>& params = {});
bool TAVROXL(const std::vector<Value>& params, const spreadsheet::XlEntryServices& services);

}  // namespace tavro

namespace tavro::spreadsheet {

// The 23 lines of the syntax help.
std::vector<std::string> xlSyntaxHelp();

// The text that refuses a script file.
std::string scriptRefusal(const std::string& script);

}  // namespace tavro::spreadsheet
