// The tavro program: TAVRO as the main routine, its command-line words as parameters.
//   tavro [arquivo | mascara | @script] [saida] [impressora] [cpi] [/S]
#include <cstdio>
#include <string>
#include <vector>

#include "console/console.h"
#include "engine/job_services.h"
#include "frontend/library.h"
#include "frontend/print_entry.h"
#include "platform/codepage/cp850.h"
#include "runtime/error.h"
#include "runtime/program.h"
#include "runtime/variables.h"

int main(int argc, char** argv) {
  using namespace tavro;
  // Texts for the shell, written once the terminal is the shell's again: an end hook
  // made before the console's own runs after the console has been restored.
  std::vector<std::string> out, err;
  return runProgram(argc, argv, [&](const std::vector<std::string>& words) {
    addEndHook([&] {
      for (const std::string& line : out) std::fputs((cp850::toUtf8(line) + "\n").c_str(), stdout);
      for (const std::string& line : err) std::fputs((cp850::toUtf8(line) + "\n").c_str(), stderr);
      std::fflush(stdout);
    });
    frontend::EntryServices& services = frontend::entryServices();
    // The help belongs on standard output; the full-screen console would only flash.
    const bool help = !words.empty() && words[0].starts_with("/?");
    if (help) console::installHeadless();
    else console::start();
    services.help = [&](const std::vector<std::string>& lines) {
      out.push_back("");
      out.insert(out.end(), lines.begin(), lines.end());
    };
    // Like a PDF printer's save step: the user learns where the document went.
    engine::jobServices().written = [&](const std::string& path) {
      err.push_back("TAVRO: documento gravado em " + path);
    };
    frontend::registerLibrary();
    RoutineFrame frame("MAIN");
    // A script must be able to tell: anything not printed (the report kept) fails.
    if (!TAVRO(entryParameters(words))) endProgram(kReportKeptExitCode);
  });
}
