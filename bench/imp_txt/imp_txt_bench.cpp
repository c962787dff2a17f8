// Prints generated reports with IMP_TXT on the built-in PDF printer (plain: 60 lines of
// 80 characters a page; tagged: style, pitch and colour tags on every line, a box and an
// EAN-13 barcode on every page) and converts the plain text with cups-filters' texttopdf
// in the same run; prints the times, their ratios and each run's peak memory, for each
// report size. Both ratios are against texttopdf on the plain text.
//
//   bench_imp_txt [pages ...]               (default 1 1000 10000)
//   bench_imp_txt --fixtures DIR pages      writes PLAIN.TTM, TAGGED.TTM and plain.txt
//                                           into DIR, to time whole processes
//                                           (tavro DIR/PLAIN.TTM /P:PDF against texttopdf)
#include <fcntl.h>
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
#include "engine/job/imp_txt.h"
#include "engine/wiring/default_services.h"
#include "runtime/error.h"
#include "runtime/program.h"

extern char** environ;
namespace fs = std::filesystem;

namespace {

// One page as positioned writes leave it: 60 rows, then FF CR and a new row 0.
void writeReport(const fs::path& path, long pages, bool tagged) {
  std::ofstream out(path, std::ios::binary);
  const std::string body(72, 'x');
  const char* tags[] = {"[B]", "[\\B]", "[12CPI]", "[10CPI]", "[COLOR:B]", "[COLOR:N]", "[I]", "[\\I]"};
  for (long p = 0; p < pages; ++p) {
    for (int r = 0; r < 60; ++r) {
      std::string line = "Linha " + std::to_string(r % 10) + " " + body;
      line.resize(80, '.');
      if (tagged) {
        int t = (r * 2) % 8;
        line = tags[t] + line.substr(0, 30) + tags[t + 1] + line.substr(30, 30) + tags[(t + 4) % 8] + line.substr(60);
        if (r == 0) line = "[*BOX(100,100,4800,6800)][*CB(\"789136043123\",{300,6500},\"EAN13\")]" + line;
      }
      out << line << (r == 59 ? "\x0C\r" : "") << "\r\n";
    }
  }
  out << "TAVRO.CFG[10CPI][1COPIAS]";
}

struct Run {
  double seconds = 0;
  double peakMiB = 0;
  bool ok = false;
};

// Runs the work in a child process, so that each figure's peak memory is its own.
Run measure(const std::function<bool()>& work) {
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) _exit(work() ? 0 : 1);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  Run r;
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  r.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
  r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return r;
}

bool impTxt(const fs::path& dir, const std::string& report) {
  fs::current_path(dir);
  setenv("TAVRO_PDF_DIR", dir.c_str(), 1);
  int code = tavro::runProgram([&] {
    tavro::console::installHeadless();
    const tavro::engine::JobServices job = tavro::engine::libraryJobServices();  // the report's function tags draw
    if (tavro::engine::IMP_TXT(tavro::Value(report), tavro::Value("/P:PDF"), tavro::Value(4), tavro::Value("/10CPI"),
                               {}, {}, tavro::engine::callersTagTable(), job) != tavro::engine::PrintEnd::Printed)
      tavro::endProgram(1);
  });
  return code == 0;
}

bool textToPdf(const fs::path& text, const fs::path& pdf) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, pdf.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::string file = text.string();
  std::vector<char*> argv = {const_cast<char*>("/usr/lib/cups/filter/texttopdf"), const_cast<char*>("1"),
                             const_cast<char*>("bench"), const_cast<char*>("bench"), const_cast<char*>("1"),
                             const_cast<char*>(""), file.data(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  return rc == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

void writeFixtures(const fs::path& dir, long pages) {
  writeReport(dir / "PLAIN.TTM", pages, false);
  writeReport(dir / "TAGGED.TTM", pages, true);
  // texttopdf gets the same text without the configuration line
  std::ifstream in(dir / "PLAIN.TTM", std::ios::binary);
  std::ofstream out(dir / "plain.txt", std::ios::binary);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("TAVRO.CFG", 0) != 0) out << line << '\n';
}

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--fixtures") {
    writeFixtures(argv[2], std::max(1L, std::atol(argv[3])));
    return 0;
  }
  std::vector<long> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::max(1L, std::atol(argv[i])));
  if (sizes.empty()) sizes = {1, 1000, 10000};
  char name[] = "/tmp/bench-imp-txt-XXXXXX";
  if (!mkdtemp(name)) return 1;
  const fs::path dir = name;
  bool allOk = true;
  for (long pages : sizes) {
    writeFixtures(dir, pages);
    Run reference = measure([&] { return textToPdf(dir / "plain.txt", dir / "texttopdf.pdf"); });
    Run plain = measure([&] { return impTxt(dir, "PLAIN.TTM"); });
    Run tagged = measure([&] { return impTxt(dir, "TAGGED.TTM"); });
    std::printf("%6ld pages: texttopdf %.2f s (%.1f MiB) | IMP_TXT plain %.2f s (%.1f MiB) ratio %.2f [target <= 0.3]"
                " | tagged %.2f s (%.1f MiB) ratio %.2f [target <= 1.0] | ok %d %d %d\n",
                pages, reference.seconds, reference.peakMiB, plain.seconds, plain.peakMiB,
                plain.seconds / reference.seconds, tagged.seconds, tagged.peakMiB, tagged.seconds / reference.seconds,
                reference.ok, plain.ok, tagged.ok);
    allOk = allOk && reference.ok && plain.ok && tagged.ok;
    for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
  }
  fs::remove_all(dir);
  return allOk ? 0 : 1;
}
