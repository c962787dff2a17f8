// The end call: the configuration line, the closing and the hand-off.
#include "console/console.h"
#include "dialog/capture_state.h"
#include "dialog/config_line.h"
#include "dialog/hand_off.h"
#include "dialog/hand_off_watch.h"
#include "dialog/plain_text_clean.h"
#include "dialog/report_entries.h"
#include "platform/fs/files.h"
#include "platform/printing/printers.h"
#include "runtime/error.h"
#include "runtime/text.h"

namespace tavro::dialog {
namespace {

// Positioned writes and line output back on the screen.
void releaseChannel() {
  // The printer file is closed before the device and echo settings go back, so output after this
  // point goes to the screen.
  console::Console& con = console::current();
  con.printer().close();
  con.setPrinterEcho(false);
  con.setDevice(console::Device::Screen);
  con.setScreenEcho(true);
}

// Shared ending of an end call with a nonzero destination. The screen is restored a second time
// because the printer's name and the called entry may have drawn on it since the first restore.
Value finish(console::FieldsAside& aside) {
  restoreScreen();
  console::current().setScreenEcho(true);
  aside.putBack();
  return state("NSAIDA");
}

}  // namespace

Value endCall(CallStart& call, console::FieldsAside& aside, ReportEntries& entries, printing::Printers& printers) {
  std::vector<Value>& args = call.args;
  console::Console& con = console::current();
  const double destination = stateNumber("NSAIDA");

  if (destination == 0) {
    // The throwaway file is the one the channel made for the stem, deleted through its
    // descriptor while the channel still holds it; a device is no file.
    const std::string name = stateText("NOMEXXX");
    const console::PrinterTarget target = console::resolvePrinterFile(name);
    const bool held = con.printer().isOpen() && con.printer().name() == name;
    if (held && !target.device) (void)con.printer().removeAndClose();
    releaseChannel();
    if (!held && !target.device && !name.empty()) (void)fs::remove(target.path);
    aside.putBack();
    restoreScreen();
    return Value();
  }

  if (destination == 2 || destination == 3) {
    const std::string line =
        configurationLine(args[1], args[3], args[4], args[5], args[7], stateNumber("NCOPIAS"));
    (void)con.printer().writeAt(con.printer().row() + 1, 0, line);
  }
  // A capture that lost bytes does not go on as if whole. Lost bytes stay lost, so
  // there is no Retry: Quit keeps the file, Default goes on with it.
  RuntimeError lost("TERM", 2014, "Erro de grava\x87\xC6o");
  lost.file(con.printer().name()).defaultable();
  (void)withDefaultHandler(lost, [&] { return con.printer().flush(); });

  releaseChannel();
  restoreScreen();
  Value mode = state("NMODO");
  const std::string modeText = mode.isEmpty() ? "4" : mode.isNumber() ? text::numberText(mode.asNumber())
                                                                       : itemText(mode);
  setState("NMODO", Value(modeText));

  HandOffInput in;
  in.destination = destination;
  in.mode = modeText;
  in.file = state("NOMEXXX");
  in.pitch = args[3].isEmpty() ? Value() : Value(itemText(args[3]));
  in.options = call.options;
  in.rows = state("NMAXROW");
  in.cols = state("NMAXCOL");
  in.printer = args[2];
  if (destination == 1 && !text::beginsWith(modeText, "5"))
    in.pdfPrinter = findPdfPrinter(printers.names());
  HandOff to = handOff(in);

  if (destination == 3 && args[2].isText() && !args[2].isEmpty())
    con.say(8, 25, "IMPRESSORA: " + args[2].asText());
  if (!to.entry.empty()) {
    HandOffSeen* watch = watchedHandOff();
    if (watch) {
      watch->entry = to.entry;
      watch->file = itemText(to.params[0]);
    }
    Value returned = to.entry == "TAVROXL" ? entries.spreadsheet(to.params) : entries.print(to.params);
    if (watch) watch->returned = std::move(returned);
  }
  if (destination == 4 && to.entry == "TAVROXL") return finish(aside);

  const std::string after = stateText("NOMEXXX");
  if (text::upper(after).ends_with(".TXT")) cleanPlainText(after);
  return finish(aside);
}

}  // namespace tavro::dialog
