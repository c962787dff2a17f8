// The printer chooser: where a job prints when its output switch names no printer, a
// Windows printer or a character printer of the printer definition table.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/job/job_services.h"
#include "frontend/chooser_dialogs.h"
#include "platform/printing/printers.h"
#include "runtime/value.h"

namespace tavro::frontend {

// Gives a Windows printer name, "TXT" (the printer file is the port or a new spool file,
// PRN's record is current, NOMEXXX names the spool file's receiver) or "-1" (cancelled,
// or no printer installed). Mode: 1 the default printer, 2 and 4 the printer list (4
// also looking the choice up in PRINTER.DBF), 3 the text printer and port, any other
// value (omitted: 0) asks graphic or text first. The whole screen is restored except
// after a confirmed abort; the work area is kept; the colour of the last window stays.
std::string TROCAPRN(const Value& mode, printing::Printers& printers, ChooserDialogs& dialogs);

// The printer list window: the installed printers in a pick list under the title
// " Escolha a impressora: ", Esc asking "ABORTA IMPRESSAO?". The chosen name, or none
// after the abort was confirmed. Its colour "W+/BG" stays current.
std::optional<std::string> printerListWindow(const std::vector<std::string>& names,
                                             ChooserDialogs& dialogs);

// The jobs' printer choice (TROCAPRN by the mode) with these printers and dialogs,
// which must outlive it.
engine::PrinterChooser printerChooser(printing::Printers& printers, ChooserDialogs& dialogs);
// The program's: the system's printers and the console's dialogs.
engine::PrinterChooser consoleChooser();

// Makes TROCAPRN(mode) callable through the routine registry with these printers and
// dialogs (which must outlive the registration), or with the program's.
void registerPrinterChooser(printing::Printers& printers, ChooserDialogs& dialogs);
void registerPrinterChooser();

}  // namespace tavro::frontend
