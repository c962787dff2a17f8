// The stand-alone spooler against one tavro call per report, and its idle scan.
//
// 1. N small reports are dropped at once into a folder that the spooler watches in
//    script mode with one entry for the built-in PDF printer; the figure is the time
//    from the last report written to the last PDF made (it includes the one second a
//    file must stay unchanged before it is taken). The same N reports are then printed
//    by one `tavro FILE /P:PDF` call each, timed from the first call to the last PDF.
// 2. A folder of 10,000 files that no mask names: the time of one idle scan (a scan
//    and its poll), averaged over two seconds of scanning, in mask and script mode.
//
// The console is a terminal without a screen whose key waits return at once, on the
// real clock: the interpreter's display pauses take no time on either side (a tavro
// call without a terminal is headless too), so the figures compare the work.
//
//   bench_spooler [reports]      (default 1000)
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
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
#include "frontend/library.h"
#include "frontend/print_entry.h"
#include "platform/terminal/clock.h"
#include "runtime/error.h"

extern char** environ;
namespace stdfs = std::filesystem;
using namespace tavro;
using Clock = std::chrono::system_clock;

namespace {

class BenchTerminal : public terminal::Terminal {
 public:
  int maxRows() const override { return 25; }
  int maxCols() const override { return 80; }
  void present(const terminal::Frame&) override {}
  // A wait without limit (the confirmation menu) is answered with Enter; timed waits
  // return at once, with Esc once the run is over.
  int readKey(double timeout) override {
    if (timeout < 0) return 13;
    if (timeout > 0.09 && timeout < 0.11) ++polls;
    return done && done() ? 27 : 0;
  }
  void tone(double, double) override {}
  terminal::Clock& clock() override { return clock_; }

  std::function<bool()> done;
  long polls = 0;

 private:
  terminal::SystemClock clock_;
};

BenchTerminal& installBenchConsole() {
  auto term = std::make_unique<BenchTerminal>();
  BenchTerminal& ref = *term;
  console::install(std::make_unique<console::Console>(std::move(term)));
  return ref;
}

void writeReport(const stdfs::path& path, int n) {
  std::ofstream out(path, std::ios::binary);
  out << "[B]Relat\xA2rio " << n << "[\\B]\r\n";
  for (int r = 0; r < 20; ++r) out << "Linha " << r << " do relat\xA2rio de teste n\xA3mero " << n << "\r\n";
  out << "TAVRO.CFG[10CPI][1COPIAS]";
}

long countFiles(const stdfs::path& dir, const std::string& extension) {
  long n = 0;
  for (const auto& e : stdfs::directory_iterator(dir))
    if (e.path().extension() == extension) ++n;
  return n;
}

Clock::time_point newest(const stdfs::path& dir) {
  Clock::time_point latest{};
  for (const auto& e : stdfs::directory_iterator(dir)) {
    struct stat st {};
    if (::stat(e.path().c_str(), &st) != 0) continue;
    auto t = Clock::time_point(std::chrono::duration_cast<Clock::duration>(
        std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec)));
    if (t > latest) latest = t;
  }
  return latest;
}

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Runs the spooler over the current folder until the terminal's `done` holds.
void spool(const std::string& first) {
  try {
    TAVRO({Value(first)}, frontend::libraryEntryServices());
  } catch (const ProgramExit&) {
  }
}

stdfs::path freshFolder(const std::string& name) {
  stdfs::path dir = stdfs::temp_directory_path() / ("tavro-bench-" + name + "-" + std::to_string(::getpid()));
  stdfs::remove_all(dir);
  stdfs::create_directories(dir / "pdf");
  return dir;
}

double spoolerLatency(int reports) {
  const stdfs::path dir = freshFolder("spool");
  stdfs::current_path(dir);
  ::setenv("TAVRO_PDF_DIR", (dir / "pdf").c_str(), 1);
  std::ofstream("lista.scr") << "[ARQUIVOS:*.TXT][IMPRESSORA:PDF]\r\n";
  BenchTerminal& term = installBenchConsole();
  Clock::time_point lastWritten{};
  bool dropped = false;
  auto lastCheck = Clock::now();
  term.done = [&] {
    // The reports are dropped at the first poll, while the spooler waits.
    if (!dropped) {
      dropped = true;
      for (int i = 0; i < reports; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "R%05d.TXT", i);
        writeReport(name, i);
      }
      lastWritten = Clock::now();
      return false;
    }
    if (Clock::now() - lastCheck < std::chrono::milliseconds(20)) return false;
    lastCheck = Clock::now();
    return countFiles(".", ".TXT") == 0;
  };
  spool("@lista.scr");
  const long made = countFiles(dir / "pdf", ".pdf");
  const double latency = seconds(newest(dir / "pdf") - lastWritten);
  std::printf("spooler, script mode: %d reports dropped, %ld PDFs, last PDF %.2f s after the last report\n", reports,
              made, latency);
  stdfs::current_path("/");
  stdfs::remove_all(dir);
  return latency;
}

int spawnTavro(const std::string& file) {
  std::vector<std::string> words{TAVRO_PROGRAM, file, "/P:PDF"};
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = -1;
  if (rc == 0) ::waitpid(pid, &status, 0);
  return status;
}

double oneCallEach(int reports) {
  const stdfs::path dir = freshFolder("calls");
  stdfs::current_path(dir);
  ::setenv("TAVRO_PDF_DIR", (dir / "pdf").c_str(), 1);
  std::vector<std::string> names;
  for (int i = 0; i < reports; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "R%05d.TXT", i);
    writeReport(name, i);
    names.push_back(name);
  }
  const Clock::time_point lastWritten = Clock::now();
  int failures = 0;
  for (const std::string& n : names) failures += spawnTavro(n) != 0;
  const long made = countFiles(dir / "pdf", ".pdf");
  const double took = seconds(newest(dir / "pdf") - lastWritten);
  std::printf("one tavro call each: %d reports, %ld PDFs, %d calls failed, last PDF %.2f s after the last report\n",
              reports, made, failures, took);
  stdfs::current_path("/");
  stdfs::remove_all(dir);
  return took;
}

void idleScan(const std::string& first, const char* mode) {
  const stdfs::path dir = freshFolder("idle");
  stdfs::current_path(dir);
  std::ofstream("lista.scr") << "[ARQUIVOS:*.TXT][IMPRESSORA:PDF]\r\n";
  for (int i = 0; i < 10000; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "F%05d.DAT", i);
    std::ofstream(name) << i;
  }
  BenchTerminal& term = installBenchConsole();
  const auto start = std::chrono::steady_clock::now();
  term.done = [&] { return std::chrono::steady_clock::now() - start > std::chrono::seconds(2); };
  spool(first);
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("idle scan of 10,000 unrelated files, %s: %.3f ms a scan (%ld scans)\n", mode,
              took * 1000 / static_cast<double>(term.polls), term.polls);
  stdfs::current_path("/");
  stdfs::remove_all(dir);
}

}  // namespace

int main(int argc, char** argv) {
  const int reports = argc > 1 ? std::atoi(argv[1]) : 1000;
  frontend::registerLibrary();
  const double spooled = spoolerLatency(reports);
  const double called = oneCallEach(reports);
  std::printf("spooler / one call each: %.2f\n", spooled / called);
  idleScan("*.TXT", "mask mode");
  idleScan("@lista.scr", "script mode");
  return 0;
}
