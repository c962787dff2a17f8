// Opens a generated report of many tagged lines in the viewer on the headless console
// and measures the time until the viewer waits for its first key; then the plain-text
// export of the same report. Each runs in a child of its own, so that its peak memory
// is its own; the target is at most 1 s each and memory below the report's size.
//
//   bench_viewer [lines]      (default 100000)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "console/console.h"
#include "console/keys.h"
#include "frontend/plain_text_export.h"
#include "frontend/viewer.h"
#include "runtime/program.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

long peakKilobytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

void writeReport(const fs::path& path, long lines) {
  std::ofstream out(path, std::ios::binary);
  const std::string kinds[] = {
      "[B]Nome do cliente[\\B]          Valor    1.234,56 [R]p\xA0gina\r\n",
      "[10CPI]Linha comum de relat\xA2rio com texto e n\xA3meros 0123456789 " + std::string(150, '.') + "\r\n",
      "[COLOR:B]Azul[COLOR:N] [I]it\xA0lico[\\I] [*BOX(10,100,4940,200)] x[SOB]2[\\SOB]\r\n",
      std::string(132, '-') + "\r\n",
  };
  for (long i = 0; i < lines; ++i) out << kinds[i % 4];
}

// Runs `step` in a child; prints its time and peak memory.
void measure(const char* what, const std::function<double()>& step) {
  std::fflush(stdout);
  pid_t pid = fork();
  if (pid == 0) {
    const double seconds = step();
    const long peak = peakKilobytes();
    std::printf("%-34s %8.3f s   peak memory %7ld KiB\n", what, seconds, peak);
    std::fflush(stdout);
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
}

}  // namespace

int main(int argc, char** argv) {
  const long lines = argc > 1 ? std::max(1L, std::atol(argv[1])) : 100000;
  char name[] = "/tmp/bench-viewer-XXXXXX";
  if (!mkdtemp(name)) return 1;
  const fs::path dir = name;
  fs::current_path(dir);
  const fs::path report = dir / "REL.TTM";
  writeReport(report, lines);
  const auto size = fs::file_size(report);
  std::printf("report: %ld lines, %ju KiB\n", lines, static_cast<std::uintmax_t>(size / 1024));

  measure("viewer: open until the first key", [&] {
    double seconds = 0;
    tavro::runProgram([&] {
      tavro::terminal::HeadlessTerminal& term = tavro::console::installHeadless(50, 132);
      const tavro::frontend::EntryServices entry = tavro::frontend::libraryEntryServices();
      const tavro::engine::TagTable tags = tavro::engine::callersTagTable();
      const auto start = Clock::now();
      tavro::console::current().setKey(tavro::key::F(10), [&](const std::string&, int) {
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
      });
      term.pushKey(tavro::key::F(10));
      term.pushKey(tavro::key::Esc);
      tavro::LERTEXTO(tavro::Value(report.string()), {}, {}, entry, tags);
    });
    return seconds;
  });

  writeReport(report, lines);
  measure("export: TTM2TXT", [&] {
    double seconds = 0;
    tavro::runProgram([&] {
      tavro::console::installHeadless(50, 132);
      const auto start = Clock::now();
      tavro::TTM2TXT(tavro::Value(report.string()));
      seconds = std::chrono::duration<double>(Clock::now() - start).count();
    });
    return seconds;
  });
  fs::current_path("/");
  fs::remove_all(dir);
  return 0;
}
