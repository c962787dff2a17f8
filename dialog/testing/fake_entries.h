// Stands in for the print and spreadsheet entries the end call hands reports to: each
// call goes to `answer` with the entry's name; NIL (the entry tells nothing) without one.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "dialog/report_entries.h"
#include "runtime/value.h"

namespace tavro::dialog::testing {

class FakeEntries final : public ReportEntries {
 public:
  using Answer = std::function<Value(const char* entry, std::vector<Value>& params)>;
  FakeEntries() = default;
  explicit FakeEntries(Answer a) : answer(std::move(a)) {}
  Value print(std::vector<Value>& params) override { return take("TAVRO", params); }
  Value spreadsheet(std::vector<Value>& params) override { return take("TAVROXL", params); }

  Answer answer;

 private:
  Value take(const char* entry, std::vector<Value>& params) { return answer ? answer(entry, params) : Value(); }
};

}  // namespace tavro::dialog::testing
