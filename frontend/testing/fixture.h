// Shared by the front end's tests: a headless console, a fresh current folder, a clean
// run-time and helpers for report files.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "console/testing/fixture.h"
#include "platform/fs/testing/fixture.h"
#include "runtime/program.h"
#include "runtime/tables.h"
#include "runtime/testing/fixture.h"

namespace tavro::frontend::testing {

class FrontendTest : public console::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    resetRuntime();
    randomSeed() = 1;
  }
  void TearDown() override {
    (void)workAreas().closeAll();
    resetRuntime();
  }
  static void resetRuntime() {
    vars::clearAll();
    setErrorPresenter(nullptr);
    setFieldAccess(nullptr);
    setNetworkError(false);
  }
  static void write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The names in the current folder, sorted, one per line.
  static std::string listing();

  fs::testing::TempFolder folder;
};

inline std::string FrontendTest::listing() {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(".")) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  std::string out;
  for (const std::string& n : names) out += n + "\n";
  return out;
}

}  // namespace tavro::frontend::testing
