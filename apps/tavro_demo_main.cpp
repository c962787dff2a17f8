// The demonstration program: the start screen, the two menus and one test report
// through the report output dialog. Command-line arguments are ignored.
#include "console/console.h"
#include "demo/demo_main.h"
#include "dialog/relatorio.h"
#include "runtime/program.h"
#include "runtime/variables.h"
#include "spreadsheet/library.h"

int main(int argc, char** argv) {
  using namespace tavro;
  return runProgram(argc, argv, [](const std::vector<std::string>&) {
    console::start();
    spreadsheet::registerLibrary();  // the print and the spreadsheet entries
    dialog::registerDialog();
    dialog::LibraryEntries entries;
    RoutineFrame frame("MAIN");
    demo::MAIN(entries);
  });
}
