#include "dialog/relatorio.h"

#include "console/console.h"
#include "dialog/capture_state.h"
#include "runtime/routines.h"
#include "runtime/variables.h"

namespace tavro {

Value RELATORIO(std::vector<Value>& args) {
  RoutineFrame frame("RELATORIO");
  console::FieldsAside aside;
  dialog::CallStart call = dialog::startCall(args);
  Value result = call.begin ? dialog::beginCall(call, aside) : dialog::endCall(call, aside);
  // A margins array is the caller's own: the 0s written into it are seen there.
  return result;
}

}  // namespace tavro

namespace tavro::dialog {

void registerDialog() { Routines::add("RELATORIO", [](std::vector<Value>& args) { return RELATORIO(args); }); }

int beginReport(const ReportBegin& b) {
  std::vector<Value> args{Value(1), b.destination, b.fileName, b.enabled, b.mode, Value(), Value(), Value(), b.copies};
  return static_cast<int>(RELATORIO(args).asNumber());
}

Value endReport(const ReportEnd& e) {
  std::vector<Value> args{Value(0), e.landscape, e.printer, e.pitch, e.margins, e.quality, Value(), e.paper, Value()};
  return RELATORIO(args);
}

void writeAt(int row, int col, std::string_view text) { console::current().say(row, col, text); }

void eject() { (void)console::current().printer().eject(); }

}  // namespace tavro::dialog
