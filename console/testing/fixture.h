// A fresh headless console per test, with helpers to read cells back.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"

namespace tavro::console {

class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override { term = &installHeadless(); }
  Console& con() { return current(); }
  unsigned char ch(int r, int c) { return con().screen().at(r, c).ch; }
  unsigned char at(int r, int c) { return con().screen().at(r, c).attr; }
  // The bytes of a row from `from` to `to` inclusive.
  std::string rowText(int r, int from, int to) {
    std::string s;
    for (int c = from; c <= to; ++c) s += static_cast<char>(ch(r, c));
    return s;
  }
  terminal::HeadlessTerminal* term = nullptr;
};

}  // namespace tavro::console
