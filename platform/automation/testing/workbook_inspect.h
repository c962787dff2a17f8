// For tests: what openpyxl (Debian's python3) reads back from a workbook file, as
// "key=value" entries (see workbook_dump.py beside this file for the keys).
#pragma once

#include <map>
#include <string>

#include "platform/printing/testing/pdf_inspect.h"

namespace tavro::automation::inspect {

inline constexpr const char* kPython = "/usr/bin/python3";

inline std::map<std::string, std::string> readBack(const std::string& path, int* status = nullptr) {
  std::string out = printing::inspect::run(
      {kPython, std::string(TAVRO_SOURCE_DIR) + "/platform/automation/testing/workbook_dump.py", path}, status);
  std::map<std::string, std::string> entries;
  std::size_t at = 0;
  while (at < out.size()) {
    std::size_t end = out.find('\n', at);
    if (end == std::string::npos) end = out.size();
    std::string line = out.substr(at, end - at);
    auto eq = line.find('=');
    if (eq != std::string::npos) {
      std::string key = line.substr(0, eq);
      // Repeated keys (merges) gather, separated by blanks.
      auto [it, added] = entries.try_emplace(key, line.substr(eq + 1));
      if (!added) it->second += " " + line.substr(eq + 1);
    }
    at = end + 1;
  }
  return entries;
}

}  // namespace tavro::automation::inspect
