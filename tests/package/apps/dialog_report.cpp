// A plain main() around one report through the dialog: no run-time frame of the
// library, just the calls and the result.
//   dialog_report PRINTER TEXT
// prints TEXT on PRINTER (destination 3), then says what became of it; the exit code
// is the one the end call gives when it ended the program, else 0.
#include <cstdio>
#include <string>

#include "tavro/console/console.h"
#include "tavro/dialog/relatorio.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  using namespace tavro;
  console::start();
  dialog::registerDialog();
  dialog::beginReport({.destination = Value(3)});
  dialog::writeAt(0, 0, "[B]Relatorio[\\B]");
  dialog::writeAt(2, 4, argv[2]);
  const dialog::ReportResult r = dialog::endReport({.printer = Value(std::string(argv[1]))});
  static const char* const names[] = {"Cancelled", "Printed", "Shown", "Kept", "Declined", "NotPrinted"};
  std::printf("outcome %s\nreason %s\nfile %s\ndocument %s\n", names[static_cast<int>(r.outcome)], r.reason.c_str(),
              r.file.c_str(), r.document.c_str());
  return r.exitCode.value_or(0);
}
