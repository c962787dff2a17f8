// The tavroxl program: TAVROXL as the main routine, its command-line words as parameters.
//   tavroxl [arquivo | mascara | @script] [saida] [impressora] [cpi] [/S]
#include <cstdio>
#include <string>
#include <vector>

#include "console/console.h"
#include "frontend/print_entry.h"
#include "platform/codepage/cp850.h"
#include "runtime/program.h"
#include "runtime/variables.h"
#include "spreadsheet/library.h"
#include "spreadsheet/xl_entry.h"

int main(int argc, char** argv) {
  using namespace tavro;
  // Texts for the shell, written once the terminal is the shell's again.
  std::vector<std::string> out, err;
  return runProgram(argc, argv, [&](const std::vector<std::string>& words) {
    addEndHook([&] {
      for (const std::string& line : out) std::fputs((cp850::toUtf8(line) + "\n").c_str(), stdout);
      for (const std::string& line : err) std::fputs((cp850::toUtf8(line) + "\n").c_str(), stderr);
      std::fflush(stdout);
    });
    spreadsheet::XlEntryServices& services = spreadsheet::xlEntryServices();
    // The help belongs on standard output; the full-screen console would only flash.
    const bool help = !words.empty() && words[0].starts_with("/?");
    if (help) console::installHeadless();
    else console::start();
    services.help = [&](const std::vector<std::string>& lines) {
      out.push_back("");
      out.insert(out.end(), lines.begin(), lines.end());
    };
    const auto shown = services.refuse;
    services.refuse = [&, shown](const std::string& text) {
      shown(text);
      err.push_back("TAVROXL: " + text);
    };
    spreadsheet::registerLibrary();
    RoutineFrame frame("MAIN");
    TAVROXL(entryParameters(words));
  });
}
