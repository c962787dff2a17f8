// Draws pages of 60 lines of 80 characters through the print surface to the built-in
// PDF printer and converts the same text with cups-filters' texttopdf; prints both
// times, their ratio and the peak memory of each run. Each run is a child process of
// its own, so that its peak memory is its alone.
//
//   bench_print_surface [pages]      (default 10000)
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/printing/printers.h"

namespace fs = std::filesystem;
using namespace tavro::printing;

namespace {

constexpr int kLines = 60;
constexpr int kColumns = 80;

// 97 different pages, made once, so that making text costs neither run anything.
const std::vector<std::string>& pageText(int page) {
  // The table is filled on the first call, which main makes while writing the text file, before
  // any fork. The children inherit it ready-made, so neither timing includes it.
  static const std::vector<std::vector<std::string>> pages = [] {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .,-";
    std::vector<std::vector<std::string>> all(97);
    for (std::size_t p = 0; p < all.size(); ++p) {
      // Seeding with the page index gives every run the same text; page 97 wraps round to the text
      // of page 0.
      std::mt19937 random(static_cast<unsigned>(p));
      all[p].assign(kLines, std::string(kColumns, ' '));
      for (auto& line : all[p])
        for (auto& c : line) c = alphabet[random() % (sizeof alphabet - 1)];
    }
    return all;
  }();
  return pages[static_cast<std::size_t>(page) % pages.size()];
}

// The status is the raw wait status, zero only when the child exited normally with code 0; on
// Linux the peak is in KiB.
struct Run {
  double seconds = 0;
  long peakKb = 0;
  int status = 0;
};

// The work's int becomes the child's exit code, the only result it hands back directly. _exit
// skips the exit handlers and stream flushing that belong to the parent, and wait4 returns the
// usage of this one child.
Run inChild(const std::function<int()>& work) {
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) _exit(work());
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  Run run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.peakKb = usage.ru_maxrss;
  run.status = status;
  return run;
}

int drawPages(int pages, const fs::path& dir) {
  setenv("TAVRO_PDF_DIR", dir.c_str(), 1);
  auto surface = openPrintSurface(kPdfPrinter);
  if (!surface->Create() || !surface->StartDoc("bench")) return 1;
  for (int p = 0; p < pages; ++p) {
    // Pages are ended before the next one starts, so 3 pages make two EndPage calls and the last
    // is left to Destroy.
    if (p) surface->EndPage(false);
    surface->SetPRC(0, 0);
    for (const auto& line : pageText(p)) {
      surface->NewLine();
      surface->TextOut(line);
    }
  }
  if (auto done = surface->Destroy(); !done) {
    std::fprintf(stderr, "%s\n", done.error().message().c_str());
    return 1;
  }
  return 0;
}

// Must run inside inChild: it redirects the process's own output, and a successful execl never
// returns. The filter keeps the child's pid, so its memory is what wait4 reports.
int textToPdf(const fs::path& text, const fs::path& out) {
  int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return 1;
  dup2(fd, 1);
  int null = open("/dev/null", O_WRONLY);
  dup2(null, 2);
  // At 6 lines and 10 characters an inch, 60 lines by 80 columns take 10 by 8 inches, which fits
  // A4 without margins.
  execl("/usr/lib/cups/filter/texttopdf", "texttopdf", "1", "bench", "bench", "1",
        "media=A4 page-top=0 page-bottom=0 page-left=0 page-right=0 lpi=6 cpi=10", text.c_str(),
        static_cast<char*>(nullptr));
  return 127;
}

}  // namespace

int main(int argc, char** argv) {
  int pages = argc > 1 ? std::atoi(argv[1]) : 10000;
  if (pages < 1) pages = 1;
  fs::path dir = fs::temp_directory_path() / ("bench-print-" + std::to_string(getpid()));
  fs::create_directories(dir);
  fs::path text = dir / "pages.txt";
  {
    // The inner block closes the file, so the text is fully written before the filter opens it.
    std::ofstream out(text, std::ios::binary);
    for (int p = 0; p < pages; ++p) {
      if (p) out << '\f';
      for (const auto& line : pageText(p)) out << line << '\n';
    }
  }
  fs::create_directories(dir / "small");
  fs::create_directories(dir / "full");
  // A tenth of the pages, at least one: comparing its peak with the full run's shows whether
  // memory grows with the page count.
  Run small = inChild([&] { return drawPages(std::max(1, pages / 10), dir / "small"); });
  Run surface = inChild([&] { return drawPages(pages, dir / "full"); });
  Run filter = inChild([&] { return textToPdf(text, dir / "texttopdf.pdf"); });
  std::printf("pages                 %d\n", pages);
  std::printf("surface               %.2f s, peak %ld KiB%s\n", surface.seconds, surface.peakKb,
              surface.status ? " (FAILED)" : "");
  std::printf("surface, %5d pages   %.2f s, peak %ld KiB\n", std::max(1, pages / 10), small.seconds, small.peakKb);
  std::printf("texttopdf             %.2f s, peak %ld KiB%s\n", filter.seconds, filter.peakKb,
              filter.status ? " (FAILED)" : "");
  std::printf("ratio surface/texttopdf %.2f\n", filter.seconds > 0 ? surface.seconds / filter.seconds : 0.0);
  fs::remove_all(dir);
  return surface.status || filter.status ? 1 : 0;
}
