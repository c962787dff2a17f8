// The tavro program: TAVRO as the main routine, its command-line words as parameters.
//   tavro [arquivo | mascara | @script] [saida] [impressora] [cpi] [/S]
#include <cstdio>
#include <string>
#include <vector>

#include "apps/shell_texts.h"
#include "console/console.h"
#include "engine/job/job_services.h"
#include "platform/printing/delivery.h"
#include "frontend/library.h"
#include "frontend/print_entry.h"
#include "platform/codepage/cp850.h"
#include "runtime/error.h"
#include "runtime/program.h"
#include "runtime/variables.h"

int main(int argc, char** argv) {
  using namespace tavro;
  apps::ShellTexts shell;
  auto& err = shell.err;
  return runProgram(argc, argv, [&](const std::vector<std::string>& words) {
    shell.start(words);
    frontend::EntryServices services = frontend::libraryEntryServices();
    services.help = [&](const std::vector<std::string>& lines) { shell.help(lines); };
    // Like a PDF printer's save step: the user learns where the document went.
    services.job.written = [&](const printing::Delivery& delivery) {
      err.push_back("TAVRO: " + printing::deliveryText(delivery));
    };
    frontend::registerLibrary(services);
    RoutineFrame frame("MAIN");
    // A script must be able to tell: anything not printed (the report kept) fails.
    if (!TAVRO(entryParameters(words), services)) endProgram(engine::kReportKeptExitCode);
  });
}
