/*
 * Turns a selection mode into the place a job prints to. TROCAPRN checks that a printer exists,
 * settles the mode, asking if it must, and takes one of three roads: the default printer, the list
 * window, or the printer table with a port prompt. Inside, an empty optional means a confirmed
 * abort or the end of input, and it becomes kCancelled. A character printer gives kText instead of
 * a name, and by then the printer file has already been set.
 */
#include "frontend/printer_chooser.h"

#include <algorithm>

#include "console/console.h"
#include "console/record_chooser.h"
#include "console/window.h"
#include "engine/job/job_services.h"
#include "engine/job/printer_table.h"
#include "runtime/routines.h"
#include "runtime/text.h"
#include "runtime/variables.h"

namespace tavro::frontend {

namespace {

using engine::kCancelled;
constexpr const char* kText = engine::kTextPrinter;

// "SIM" ends the choice; "NAO" and Esc go back to the question before.
bool abortConfirmed(ChooserDialogs& dialogs) {
  int answer = dialogs.choose("ABORTA IMPRESSAO?", {"SIM", "NAO"});
  // The end of input counts as yes. Taken as a no, it would send the callers back to a question
  // that nobody can answer.
  return answer == 1 || answer == ChooserDialogs::kEndOfInput;
}

std::string portOf(printing::Printers& printers, const std::string& name) {
  for (const printing::PrinterEntry& entry : printers.details())
    if (entry.name == name) return entry.port;
  return "LPT1";  // a printer that cannot be opened keeps the starting port
}

std::string withoutColons(std::string port) {
  port.erase(std::remove(port.begin(), port.end(), ':'), port.end());
  return port;
}

// The default printer, looked up by the text before "(".
std::string defaultPrinter(printing::Printers& printers, const std::string& name) {
  // Keeps four characters of the port, so "LPT1:" becomes "LPT1" and "USB001" becomes "USB0".
  std::string port = portOf(printers, name).substr(0, 4);
  return chooseTextPrinter(printerLookupName(name), port, name) ? kText : name;
}

// Looks the full name up, unlike the default printer's road: "EPSON LX-300 (Copy 2)" does not
// match a record "EPSON LX-300". A printer that is not in the table is returned by its own name.
std::optional<std::string> fromList(printing::Printers& printers, ChooserDialogs& dialogs,
                                    const std::vector<std::string>& names, bool lookUp) {
  std::optional<std::string> chosen = printerListWindow(names, dialogs);
  if (!chosen) return std::nullopt;
  std::string port = withoutColons(portOf(printers, *chosen));
  if (lookUp && chooseTextPrinter(*chosen, port, *chosen)) return kText;
  return chosen;
}

// The character printer from the table, then its port. None after a confirmed abort.
std::optional<std::string> textPrinter(ChooserDialogs& dialogs, const std::string& receiver) {
  bool listed = false;
  if (printerTableExists()) {
    // Puts the caller's work area back at the end of this block, before the port is asked for; PRN
    // stays open on the chosen record.
    KeepWorkArea keep;
    if (selectPrinterTable()) {
      listed = true;
      Value headings = Value::array({"IMPRESSORA        MODELO           EMULA"});
      Value columns = Value::array({"PRN->EMPRESA +' \xB3 '+ PRN->IMPRESS +' \xB3 '+ PRN->EMULA"});
      Value pictures = Value::array({"@!"});
      // No result is looked at: leaving with Esc keeps the highlighted record current and goes on
      // to the port.
      DBCHOICE(10, 10, 18, 65, "ESCOLHA A IMPRESSORA:", {}, {}, headings, columns, pictures);
    }
  }
  // A missing table does not stop the choice; after Ok the port is still asked for.
  if (!listed) dialogs.choose("FALTA ARQUIVO DA IMPRESSORA PRINTER.DBF", {"Ok"});
  console::current().say(18, 12, "Qual porta? (LPT1, LPT2, USB etc)");
  std::string port = "LPT1";
  // Nothing is opened before an Esc has been answered.
  if (!dialogs.enter(18, 46, port) && abortConfirmed(dialogs)) return std::nullopt;
  // Reached with the starting LPT1 too, when Esc was answered with NAO. Blanks are cut but letter
  // case stays, and it matters: "lpt1" is spooled, "LPT1" is written directly.
  applyPortRule(text::allTrim(port), receiver);
  return kText;
}

}  // namespace

std::optional<std::string> printerListWindow(const std::vector<std::string>& names,
                                             ChooserDialogs& dialogs) {
  console::Console& con = console::current();
  std::optional<Value> shadow = vars::lookup("LSOMBRA");
  TRJANELA(11, 20, 15, 60, "W+/BG", {}, shadow ? *shadow : Value());
  // The window shows three names, on rows 12 to 14, so the arrow appears from the fourth printer
  // on.
  if (names.size() > 3) con.say(14, 60, "\x1F", "N/W");
  std::string title = " Escolha a impressora: ";
  // The bar fills the 39 columns between the corners: the title has 23 characters, so 8 line
  // characters go on either side.
  std::size_t before = (39 - title.size()) / 2;
  std::string bar = std::string(before, '\xC4') + title;
  bar.append(39 - bar.size(), '\xC4');
  con.say(11, 21, bar, "W+/BG");
  for (;;) {
    int item = dialogs.pick(12, 21, 14, 59, names, 1);
    if (item > 0 && item <= static_cast<int>(names.size())) return names[item - 1];
    // The end of input leaves without the abort question. After NAO the list starts again on its
    // first name.
    if (item == ChooserDialogs::kEndOfInput || abortConfirmed(dialogs)) return std::nullopt;
  }
}

std::string TROCAPRN(const Value& modeValue, printing::Printers& printers, ChooserDialogs& dialogs) {
  RoutineFrame frame("TROCAPRN");
  console::Console& con = console::current();
  std::vector<std::string> names = printers.names();
  std::string screen = con.save();
  if (names.empty()) {
    dialogs.choose("Nenhuma impressora instalada - Nao pode continuar", {"Ok"});
    con.restore(screen);
    return kCancelled;
  }
  std::string defaultName = printers.defaultName();
  double mode = selectionMode(modeValue);
  // Without a default printer mode 1 lets the user choose: the empty name would match
  // the table's first record.
  if (mode == 1 && defaultName.empty()) mode = 4;
  if (mode != 1 && mode != 2 && mode != 3 && mode != 4) {
    for (;;) {
      int kind = dialogs.choose("Escolha o modo de impressao:", {"Grafico", "Texto"});
      // Esc falls through and repeats the question, so the end of input needs its own way out of
      // the loop.
      if (kind == ChooserDialogs::kEndOfInput) return kCancelled;
      if (kind == 1 || kind == 2) {
        // Grafico becomes mode 2, which does not look the chosen name up in the table; mode 4
        // does.
        mode = kind == 1 ? 2 : 3;
        break;
      }
    }
  }
  std::optional<std::string> result;
  if (mode == 1)
    result = defaultPrinter(printers, defaultName);
  else if (mode == 3)
    result = textPrinter(dialogs, defaultName);
  else
    result = fromList(printers, dialogs, names, mode == 4);
  if (!result) return kCancelled;  // the caller restores its own screen
  con.restore(screen);
  return *result;
}

engine::PrinterChooser printerChooser(printing::Printers& printers, ChooserDialogs& dialogs) {
  return [&printers, &dialogs](const Value& mode) { return TROCAPRN(mode, printers, dialogs); };
}

void registerPrinterChooser(printing::Printers& printers, ChooserDialogs& dialogs) {
  Routines::add("TROCAPRN", [&printers, &dialogs](std::vector<Value>& args) {
    return Value(TROCAPRN(args.empty() ? Value() : args[0], printers, dialogs));
  });
}

namespace {

// The program's printers and dialogs, made once.
struct ConsoleChoice {
  printing::SystemPrinters printers;
  std::unique_ptr<ChooserDialogs> dialogs = consoleDialogs();
};

ConsoleChoice& consoleChoice() {
  // Made at the first use and kept until the program ends, so the references held by the chooser
  // and the registered routine stay valid.
  static ConsoleChoice choice;
  return choice;
}

}  // namespace

engine::PrinterChooser consoleChooser() { return printerChooser(consoleChoice().printers, *consoleChoice().dialogs); }

void registerPrinterChooser() { registerPrinterChooser(consoleChoice().printers, *consoleChoice().dialogs); }

}  // namespace tavro::frontend
