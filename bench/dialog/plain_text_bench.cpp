// Times the plain-text cleaning of generated tagged reports (60 lines of about 90
// characters a page, style, pitch and colour tags on every line, a picture tag every
// tenth line) and prints the time per run and per thousand lines.
//
//   bench_plain_text [pages ...]      (default 100 1000)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "console/console.h"
#include "dialog/plain_text_clean.h"
#include "runtime/program.h"

namespace fs = std::filesystem;

namespace {

void writeReport(const fs::path& path, long pages) {
  std::ofstream out(path, std::ios::binary);
  const char* tags[] = {"[B]", "[\\B]", "[12CPI]", "[10CPI]", "[COLOR:B]", "[COLOR:N]", "[I]", "[\\I]"};
  for (long p = 0; p < pages; ++p) {
    for (int r = 0; r < 60; ++r) {
      std::string line = r % 10 == 9 ? "[*BMP(logo.bmp,1,1)]" : "";
      line += std::string(tags[r % 8]) + "Linha " + std::to_string(r) + " a\x87\xC6o " + std::string(60, 'x') +
              tags[(r + 1) % 8];
      out << line << (r == 59 ? "\f\r" : "\r\n");
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<long> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atol(argv[i]));
  if (sizes.empty()) sizes = {100, 1000};
  const fs::path dir = fs::temp_directory_path() / ("bench-plain-text-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::current_path(dir);
  int rc = tavro::runProgram([&] {
    tavro::console::installHeadless();
    for (long pages : sizes) {
      writeReport("REL.TXT", pages);
      auto t0 = std::chrono::steady_clock::now();
      const bool ok = tavro::dialog::cleanPlainText("REL.TXT");
      double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      std::printf("%ld pages (%ld lines): %.3f s, %.2f ms per 1000 lines%s\n", pages, pages * 60, s,
                  s * 1000 / (pages * 60.0) * 1000, ok ? "" : " FAILED");
    }
  });
  fs::current_path("/");
  fs::remove_all(dir);
  return rc;
}
