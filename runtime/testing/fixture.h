// Shared by the run-time's tests: a clean run-time per test and a scripted presenter.
#pragma once

#include <deque>
#include <functional>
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

// Answers the first box with the button named `button`, after running `onAnswer` (the
// cause put right, say); a later box ends the input.
class OneAnswerPresenter : public ErrorPresenter {
 public:
  explicit OneAnswerPresenter(std::string button, std::function<void()> onAnswer = {})
      : button_(std::move(button)), onAnswer_(std::move(onAnswer)) {}
  int choose(const std::vector<std::string>& lines,
             const std::vector<std::string>& buttons) override {
    shown.push_back(lines);
    if (shown.size() > 1) return kEndOfInput;
    if (onAnswer_) onAnswer_();
    for (std::size_t i = 0; i < buttons.size(); ++i)
      if (buttons[i] == button_) return static_cast<int>(i) + 1;
    return kEndOfInput;
  }
  std::vector<std::vector<std::string>> shown;

 private:
  std::string button_;
  std::function<void()> onAnswer_;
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
