// Shared by the run-time's tests: a clean run-time per test and a scripted presenter.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/error.h"
#include "runtime/field_access.h"
#include "runtime/variables.h"

namespace tavro::testing {

// Answers the error box from a script of button numbers, then reports end of input.
class ScriptedPresenter : public ErrorPresenter {
 public:
  explicit ScriptedPresenter(std::deque<int> answers = {}) : answers_(std::move(answers)) {}
  int choose(const std::vector<std::string>& lines,
             const std::vector<std::string>& buttons) override {
    shown.push_back(lines);
    offered.push_back(buttons);
    if (answers_.empty()) return kEndOfInput;
    int a = answers_.front();
    answers_.pop_front();
    return a;
  }
  std::vector<std::vector<std::string>> shown;
  std::vector<std::vector<std::string>> offered;

 private:
  std::deque<int> answers_;
};

class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static void reset() {
    vars::clearAll();
    setErrorPresenter(nullptr);
    setFieldAccess(nullptr);
    setNetworkError(false);
  }
};

}  // namespace tavro::testing
