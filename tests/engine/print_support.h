// Shared by the end-to-end print tests: a fresh folder, console and run-time per test,
// a report file written byte for byte, and the library's job services to print under.
#pragma once

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "engine/function_tags/function_tags.h"
#include "engine/job/imp_txt.h"
#include "engine/wiring/default_services.h"
#include "platform/fs/testing/fixture.h"
#include "runtime/error.h"
#include "runtime/field_access.h"
#include "runtime/tables.h"
#include "runtime/variables.h"

namespace tavro::engine::testing {

class PrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    job = engine::libraryJobServices();  // as the library's start-up builds them
    console::installHeadless();
    vars::clearAll();
    setErrorPresenter(nullptr);
    setFieldAccess(nullptr);
    workAreas();  // tables are read by the tag actions
    ::setenv("TAVRO_PDF_DIR", folder.path().c_str(), 1);
    // The fixture's scheduler: its queues, and no other printers.
    if (const char* dir = std::getenv("TAVRO_CUPS_DIR")) cupsSetServer((std::string(dir) + "/cups.sock").c_str());
  }
  void TearDown() override {
    (void)workAreas().closeAll();
    vars::clearAll();
    ::unsetenv("TAVRO_PDF_DIR");
  }
  // The interpreter and the drawing routines by name, under `job`.
  PrintEnd IMP_TXT(const Value& report, const Value& outputSwitch, const Value& mode, const Value& pitchSwitch) {
    return engine::IMP_TXT(report, outputSwitch, mode, pitchSwitch, {}, {}, callersTagTable(), job);
  }
  void registerDrawingRoutines() { engine::registerDrawingRoutines(job); }

  static void write(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }
  std::vector<std::string> files(const std::string& extension) const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder.path()))
      if (e.path().extension() == extension) out.push_back(e.path().filename());
    return out;
  }
  fs::testing::TempFolder folder;
  JobServices job;
};

}  // namespace tavro::engine::testing
