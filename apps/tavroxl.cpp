// The tavroxl program: TAVROXL as the main routine, its command-line words as parameters.
//   tavroxl [arquivo | mascara | @script] [saida] [impressora] [cpi] [/S]
#include <string>
#include <vector>

#include "apps/shell_texts.h"
#include "platform/printing/delivery.h"
#include "frontend/print_entry.h"
#include "runtime/error.h"
#include "runtime/program.h"
#include "runtime/variables.h"
#include "spreadsheet/imp_xls.h"
#include "spreadsheet/library.h"
#include "spreadsheet/xl_entry.h"

int main(int argc, char** argv) {
  using namespace tavro;
  apps::ShellTexts shell;
  return runProgram(argc, argv, [&](const std::vector<std::string>& words) {
    shell.start(words);
    // What the workbook build tells in its message box reaches the shell too.
    spreadsheet::XlsServices xls = spreadsheet::libraryXls();
    // Like a PDF printer's save step: the user learns where the document went.
    xls.written = [&](const printing::Delivery& delivery) {
      shell.err.push_back("TAVROXL: " + printing::deliveryText(delivery));
    };
    xls.message = [&, box = xls.message](const std::string& text) {
      box(text);
      shell.err.push_back("TAVROXL: " + text);
    };
    spreadsheet::XlEntryServices services = spreadsheet::libraryXlEntry(xls);
    services.help = [&](const std::vector<std::string>& lines) { shell.help(lines); };
    const auto shown = services.refuse;
    services.refuse = [&, shown](const std::string& text) {
      shown(text);
      shell.err.push_back("TAVROXL: " + text);
    };
    spreadsheet::registerLibrary(xls, services);
    RoutineFrame frame("MAIN");
    // A script must be able to tell: a report that could not be made fails.
    if (!TAVROXL(entryParameters(words), services)) endProgram(1);
  });
}
