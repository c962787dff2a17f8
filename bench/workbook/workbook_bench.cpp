// Builds a workbook with IMP_XLS and "/A" from a report of ROWS rows of five cells
// (TEXTO, NUMERO and DATA commands, a header row with styles, every tenth total bold),
// and in the same run writes the same cells and formats with Python's XlsxWriter.
// Prints wall time and peak memory of both, for each size.
//
//   bench_workbook [rows ...]      (default 20000 40000)
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "runtime/dates.h"
#include "runtime/error.h"
#include "runtime/program.h"
#include "runtime/variables.h"
#include "spreadsheet/imp_xls.h"

// Handed to posix_spawn, so that Python runs with this program's environment.
extern char** environ;
namespace fs = std::filesystem;

namespace {

// Writes the header in sheet row 1 and one line of tags per record below it. The values follow
// from the record number, so any size can be generated again exactly.
void writeReport(const fs::path& path, long rows) {
  std::ofstream out(path, std::ios::binary);
  out << "[TCOL(1):20][TCOL(2,3,4,5):14]\r\n";
  const char* heads[] = {"CLIENTE", "VALOR", "DATA", "CIDADE", "SALDO"};
  for (int c = 1; c <= 5; ++c)
    out << "[CEL(1," << c << "):TEXTO:" << heads[c - 1] << "][CEL(1," << c << "):NEGRITO][CEL(1," << c
        << "):COR:BRANCO][CEL(1," << c << "):INTERIOR:AZUL ESCURO]\r\n";
  char number[32];
  for (long r = 1; r <= rows; ++r) {
    // Record 1 goes to sheet row 2, since the header takes row 1.
    const long row = r + 1;
    out << "[CEL(" << row << ",1):TEXTO:Cliente " << r << "]";
    // Two decimals with a point: record 3 gives 3.75 here and 1.50 in column 5.
    std::snprintf(number, sizeof number, "%.2f", static_cast<double>(r) * 1.25);
    out << "[CEL(" << row << ",2):NUMERO:" << number << "]";
    // Day, month and two-digit year, matching the date format that impXls sets.
    out << "[CEL(" << row << ",3):DATA:25/12/26]";
    out << "[CEL(" << row << ",4):TEXTO:Cidade " << r % 97 << "]";
    std::snprintf(number, sizeof number, "%.2f", static_cast<double>(r) * 0.5);
    out << "[CEL(" << row << ",5):NUMERO:" << number << "]";
    if (r % 10 == 0) out << "[CEL(" << row << ",5):NEGRITO]";
    out << "\r\n";
  }
}

struct Run {
  double seconds = 0;
  double peakMiB = 0;
  bool ok = false;
};

// Waits for either kind of child. The start time is taken before the process is created, so the
// seconds include its start-up.
Run finish(pid_t pid, std::chrono::steady_clock::time_point start) {
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  Run r;
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Linux gives ru_maxrss in KiB.
  r.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
  r.ok = pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return r;
}

// In a child process, so that the peak memory is this run's own.
Run impXls(const fs::path& dir, const std::string& report) {
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    fs::current_path(dir);
    int code = tavro::runProgram([&] {
      using tavro::Value;
      tavro::console::installHeadless();
      tavro::dates::setFormat("dd/mm/yy");
      tavro::vars::declarePublic("XTEMP");
      tavro::vars::assign("XTEMP", Value(std::string()));
      // Only Kept is a success; any other outcome ends the program with 1, so that finish can tell
      // from the exit code.
      if (tavro::spreadsheet::IMP_XLS(Value(report), Value("/A"), Value(4), Value("/10CPI"), Value(), Value()) !=
          tavro::spreadsheet::XlsOutcome::Kept)
        tavro::endProgram(1);
    });
    // A plain exit could print again the result line of an earlier size, still in the stdout
    // buffer copied by fork when output goes to a pipe.
    _exit(code);
  }
  return finish(pid, start);
}

Run xlsxWriter(const fs::path& out, long rows) {
  const auto start = std::chrono::steady_clock::now();
  // Named strings, because argv points into them and they must live until posix_spawn has
  // returned.
  std::string script = std::string(TAVRO_BENCH_DIR) + "/xlsxwriter_cells.py", file = out.string(),
              count = std::to_string(rows);
  std::vector<char*> argv = {const_cast<char*>("/usr/bin/python3"), script.data(), file.data(), count.data(), nullptr};
  pid_t pid = 0;
  // Without a child there is nothing to wait for; the default Run has ok false.
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return {};
  return finish(pid, start);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<long> sizes;
  // A word that is not a number becomes 0 in atol and is raised to 1 row.
  for (int i = 1; i < argc; ++i) sizes.push_back(std::max(1L, std::atol(argv[i])));
  if (sizes.empty()) sizes = {20000, 40000};
  char name[] = "/tmp/bench-workbook-XXXXXX";
  if (!mkdtemp(name)) return 1;
  const fs::path dir = name;
  bool allOk = true;
  for (long rows : sizes) {
    writeReport(dir / "CELLS.TXL", rows);
    Run reference = xlsxWriter(dir / "xlsxwriter.xlsx", rows);
    Run ours = impXls(dir, "CELLS.TXL");
    // The exit code alone is not enough: the workbook must also be there.
    const bool made = fs::exists(dir / "CELLS.XLS");
    std::printf("%6ld rows (%ld cell tags): XlsxWriter %.2f s (%.1f MiB) | IMP_XLS /A %.2f s (%.1f MiB) ratio %.2f"
                " [target <= 0.5, <= 128 MiB] | ok %d %d\n",
                rows, rows * 5, reference.seconds, reference.peakMiB, ours.seconds, ours.peakMiB,
                ours.seconds / reference.seconds, reference.ok, ours.ok && made);
    allOk = allOk && reference.ok && ours.ok && made;
    // Empties the folder between sizes, so that a workbook left from the previous size can't pass
    // the existence check.
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
  }
  fs::remove_all(dir);
  // Only failed runs change the exit code; the targets are just printed beside the figures.
  return allOk ? 0 : 1;
}
