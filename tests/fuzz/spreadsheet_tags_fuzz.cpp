// The spreadsheet tag loop: every line of a report, tags and their arguments, comes from
// the application that wrote it. A refused call is an automation error, nothing worse;
// and the workbook saves in memory that no range's size can grow (scripts/fuzz.sh runs
// it under a memory limit).
#include <unistd.h>

#include "fuzz_support.h"
#include "runtime/error.h"
#include "spreadsheet/excel_object.h"
#include "spreadsheet/sheet_tags.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using tavro::Value;
  tavro::fuzz::setUpOnce();
  std::string_view text = tavro::fuzz::bytes(data, size);
  Value app(tavro::spreadsheet::createExcelApplication(tavro::automation::Services{}));
  std::vector<Value> none;
  app.asObject()->get("Workbooks").asObject()->call("Add", none);
  const Value sheet = app.asObject()->get("ActiveSheet");
  while (!text.empty()) {
    const auto end = text.find("\r\n");
    const std::string_view line = text.substr(0, end);
    try {
      tavro::spreadsheet::applyLineTags(line, sheet);
    } catch (const tavro::RuntimeError&) {
    }
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 2);
  }
  try {
    std::vector<Value> path{Value(std::string("FUZZ.XLS"))};
    app.asObject()->get("ActiveWorkbook").asObject()->call("SaveAs", path);
  } catch (const tavro::RuntimeError&) {
  }
  ::unlink("FUZZ.XLS");
  return 0;
}
