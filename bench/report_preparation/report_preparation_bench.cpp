// Runs both preparation passes over a generated report of positioned lines (a bare CR
// and blanks in every fourth line, tags throughout) and prints the time, the
// throughput and the peak memory, to show that a report of any size streams.
//
//   bench_report_preparation [megabytes]      (default 200)
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/preparation/report_preparation.h"
#include "platform/fs/file.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  const long megabytes = argc > 1 ? std::max(1L, std::atol(argv[1])) : 200;
  char name[] = "/tmp/bench-prep-XXXXXX";
  if (!mkdtemp(name)) return 1;
  const fs::path dir = name;
  const fs::path report = dir / "REL.TTM";
  {
    std::ofstream out(report, std::ios::binary);
    const std::string lines[] = {
        "[B]Nome do cliente\r               [\\B]Valor    1.234,56\r\n",
        "[10CPI]Linha comum de relat\xA2rio com texto e n\xA3meros 0123456789\r\n",
        "[COLOR:B]Azul[COLOR:N] [I]it\xA0lico[\\I] [*BOX(10,100,4940,200)]\r\n",
        std::string(120, '-') + "\r\n",
    };
    long written = 0;
    for (int i = 0; written < megabytes * 1024 * 1024; ++i) {
      out << lines[i % 4];
      written += static_cast<long>(lines[i % 4].size());
    }
    out << "TAVRO.CFG[10CPI][1COPIAS]";
  }
  const auto tags = tavro::engine::TagTable::build("255");
  const auto start = std::chrono::steady_clock::now();
  tavro::fs::File col1, cols;
  if (!col1.createExclusive((dir / "COL1.TTM").string()) || !cols.createExclusive((dir / "COLS.TTM").string()))
    return 1;
  const auto read = tavro::engine::readReportFile(report.string(), col1);
  const bool merged = static_cast<bool>(tavro::engine::mergeFile(col1, cols, tags));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("report %ld MiB: passes %.2f s (%.0f MiB/s), peak memory %.1f MiB, ok %d, config '%s'\n", megabytes,
              seconds, static_cast<double>(megabytes) / seconds, static_cast<double>(usage.ru_maxrss) / 1024.0,
              read.ok() && merged, read.ok() ? read.value().c_str() : "");
  fs::remove_all(dir);
  return read.ok() && merged ? 0 : 1;
}
