// Test fixture for the widgets: a headless console whose terminal keeps a copy of the
// screen each time a key is asked for, so that a widget's screen can be compared cell
// by cell while it is open.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "platform/terminal/headless_terminal.h"

namespace tavro::console {

struct Shot {
  std::vector<terminal::Cell> cells;
  int cols = 0;
  const terminal::Cell& at(int r, int c) const { return cells.at(static_cast<size_t>(r * cols + c)); }
  // The bytes, or the attribute bytes, of row r from column `from` to `to` inclusive.
  std::string text(int r, int from, int to) const {
    std::string s;
    for (int c = from; c <= to; ++c) s += static_cast<char>(at(r, c).ch);
    return s;
  }
  std::string attrs(int r, int from, int to) const {
    std::string s;
    for (int c = from; c <= to; ++c) s += static_cast<char>(at(r, c).attr);
    return s;
  }
};

class SnapshotTerminal : public terminal::HeadlessTerminal {
 public:
  using HeadlessTerminal::HeadlessTerminal;
  int readKey(double timeoutSeconds) override {
    shots.push_back({cells(), cols()});
    return HeadlessTerminal::readKey(timeoutSeconds);
  }
  std::vector<Shot> shots;
};

class WidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto t = std::make_unique<SnapshotTerminal>();
    term = t.get();
    install(std::make_unique<Console>(std::move(t)));
    current().refresh();
  }
  Console& con() { return current(); }
  void keys(const std::vector<int>& codes) {
    for (int k : codes) term->pushKey(k);
  }
  // The screen now, as a shot.
  Shot screen() const {
    Shot s{{}, current().screen().cols()};
    s.cells = current().screen().cells();
    return s;
  }
  static std::string attrs(unsigned char a, int n) { return std::string(static_cast<size_t>(n), static_cast<char>(a)); }
  SnapshotTerminal* term = nullptr;
};

}  // namespace tavro::console
