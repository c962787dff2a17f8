// The printer definition table PRINTER.DBF of the current folder: character printers
// with their escape codes, open shared under the alias PRN for the rest of the program
// and never written. Also the port rule, which makes a character printer's port or a
// new spool file the printer file of the printer channel.
#pragma once

#include <string>
#include <string_view>

#include "runtime/value.h"

namespace tavro {

// The printer-selection mode as a number: text by its numeric value, NIL (omitted) and
// anything else 0.
double selectionMode(const Value& mode);

inline constexpr std::string_view kPrinterTableFile = "PRINTER.DBF";
inline constexpr std::string_view kPrinterAlias = "PRN";

bool printerTableExists();

// Selects the PRN work area, opening the table shared in a new area the first time.
// False, with the current area as it was, when the table cannot be opened: a sharing
// violation sets the network-error flag without a message, any other failure goes to
// the default error handler (Retry, or Default leaving it unopened).
bool selectPrinterTable();

// Makes current in PRN the first record, in table order, whose IMPRESS begins with the
// name (letter case and blanks count; an empty name matches the first record, one longer
// than the field none). False when no record matches. PRN must be open.
bool findPrinter(std::string_view name);

// The part of a Windows printer name the table is searched with: up to its first "(",
// trimmed of blanks; the whole name when it has no "(" or begins with one.
std::string printerLookupName(std::string_view windowsName);

// Selects again, at scope exit, the work area that was current at its construction.
class KeepWorkArea {
 public:
  KeepWorkArea();
  ~KeepWorkArea();
  KeepWorkArea(const KeepWorkArea&) = delete;
  KeepWorkArea& operator=(const KeepWorkArea&) = delete;

 private:
  int area_;
};

// When PRINTER.DBF exists and a record matches `name`, leaves that record current in PRN,
// applies the port rule with `receiver` and gives true; the current work area is kept.
bool chooseTextPrinter(std::string_view name, std::string_view port, std::string_view receiver);

// The port rule. A port whose first three characters are "LPT" (upper case) becomes the
// printer file itself. Any other port spools: a new, empty file XTEMP + "USB" + n +
// ".TTM" is created (never one that exists) and made the printer file, and NOMEXXX names
// the Windows printer `receiver` that is to get it as a raw job. Failures go to the
// default error handler. Gives the printer file's name afterwards.
std::string applyPortRule(std::string_view port, std::string_view receiver);

// A new spool file, created empty and exclusively and made the printer file through
// that descriptor; "" when it cannot be made (the default error handler has then been
// asked).
std::string createSpoolFile();

}  // namespace tavro
