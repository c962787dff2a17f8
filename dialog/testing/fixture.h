// Shared by the dialog's tests: a headless console that keeps the screen as it was at
// every key read, a fresh current folder, a clean run-time, and a recording stand-in for
// the two entries the end call hands reports to.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "console/console.h"
#include "dialog/capture_state.h"
#include "dialog/relatorio.h"
#include "dialog/testing/fake_entries.h"
#include "engine/job/testing/printers.h"
#include "frontend/testing/fixture.h"
#include "platform/fs/path.h"
#include "runtime/text.h"

namespace tavro::dialog::testing {

// The screen as the user saw it when each key was asked for.
class SnapshotTerminal : public terminal::HeadlessTerminal {
 public:
  using HeadlessTerminal::HeadlessTerminal;
  int readKey(double timeoutSeconds) override {
    shots.push_back({rows(), cols(), cells()});
    return HeadlessTerminal::readKey(timeoutSeconds);
  }
  void present(const terminal::Frame& frame) override {
    HeadlessTerminal::present(frame);
    frames.push_back({rows(), cols(), cells()});
  }
  struct Shot {
    int rows, cols;
    std::vector<terminal::Cell> cells;
    terminal::Cell at(int r, int c) const { return cells.at(static_cast<size_t>(r * cols + c)); }
    std::string text(int r, int from, int to) const {
      std::string s;
      for (int c = from; c <= to; ++c) s += static_cast<char>(at(r, c).ch);
      return s;
    }
    bool contains(std::string_view bytes) const {
      for (int r = 0; r < rows; ++r)
        if (text(r, 0, cols - 1).find(bytes) != std::string::npos) return true;
      return false;
    }
  };
  // At each key read, and at each frame shown.
  std::vector<Shot> shots, frames;
  bool anyFrameHas(std::string_view bytes) const {
    for (const Shot& f : frames)
      if (f.contains(bytes)) return true;
    return false;
  }
};

// What an entry received: its ten parameters as texts ("NIL", numbers as decimal text,
// arrays as "{...}") and the report file's bytes at the call.
struct EntryCall {
  std::string entry;
  std::vector<std::string> params;
  std::string fileBytes;
  std::string joined() const {
    std::string s = entry + "(";
    for (size_t i = 0; i < params.size(); ++i) s += (i ? "," : "") + params[i];
    return s + ")";
  }
};

inline std::string shown(const Value& v) {
  if (v.isNil()) return "NIL";
  if (v.isText()) return "\"" + v.asText() + "\"";
  if (v.isNumber()) return text::numberText(v.asNumber());
  if (v.isLogical()) return v.asBool() ? ".T." : ".F.";
  if (v.isArray()) {
    std::string s = "{";
    for (size_t i = 0; i < v.asArray()->size(); ++i) s += (i ? "," : "") + shown((*v.asArray())[i]);
    return s + "}";
  }
  return "?";
}

class DialogTest : public frontend::testing::FrontendTest {
 protected:
  void SetUp() override {
    FrontendTest::SetUp();
    auto t = std::make_unique<SnapshotTerminal>(50, 132);
    snap = t.get();
    term = t.get();
    console::install(std::make_unique<console::Console>(std::move(t)));
    con().setMode(25, 80);
    ::unsetenv("TAVROTMP");
    registerDialog();
    entries.answer = [this](const char* entry, std::vector<Value>& p) {
      EntryCall call{entry, {}, {}};
      for (const Value& v : p) call.params.push_back(shown(v));
      if (!p.empty() && p[0].isText()) call.fileBytes = read(fs::mapPath(p[0].asText()));
      calls.push_back(call);
      return Value();
    };
  }
  void TearDown() override {
    con().printer().close();
    con().setDevice(console::Device::Screen);
    con().setPrinterEcho(false);
    ::unsetenv("TAVROTMP");
    FrontendTest::TearDown();
  }
  Value begin(std::vector<Value> args) {
    args.insert(args.begin(), Value(1));
    return RELATORIO(args, entries, printers);
  }
  Value end(std::vector<Value> args = {}) {
    args.insert(args.begin(), Value(0));
    return RELATORIO(args, entries, printers);
  }
  static std::string var(const char* name) { return shown(state(name)); }

  SnapshotTerminal* snap = nullptr;
  tavro::testing::FakePrinters printers;
  // The entries the end call hands reports to: they note each call in `calls`.
  FakeEntries entries;
  std::vector<EntryCall> calls;
};

}  // namespace tavro::dialog::testing
