// For tests: a new application over fakes with one new workbook, and a fresh scratch
// folder as TMPDIR, so a test sees what printing leaves there.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/printing/testing/pdf_inspect.h"
#include "spreadsheet/testing/excel_fakes.h"

namespace tavro::spreadsheet::testing {

// The names in `dir`, sorted.
inline std::vector<std::string> entriesOf(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class ExcelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("TMPDIR");
    oldTmp = old ? old : "";
    hadTmp = old != nullptr;
    ::setenv("TMPDIR", tmp.path().c_str(), 1);
    sheet = newSheet(app, fakes.services());
  }
  void TearDown() override {
    if (hadTmp) ::setenv("TMPDIR", oldTmp.c_str(), 1);
    else ::unsetenv("TMPDIR");
  }
  std::string save(const std::string& name = "REL1234.XLS") {
    std::string path = dir / name;
    call(get(app, "ActiveWorkbook"), "SaveAs", {Value(path)});
    return path;
  }

  printing::inspect::ScratchDir tmp, dir;
  std::string oldTmp;
  bool hadTmp = false;
  Fakes fakes;
  Value app, sheet;
};

}  // namespace tavro::spreadsheet::testing
