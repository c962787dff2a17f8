// What the two calls of the report dialog share: the state variables kept from the
// begin call to the end call, and the start that every call takes.
#pragma once

#include <string>
#include <vector>

#include "console/field_list.h"
#include "runtime/value.h"

namespace tavro::printing {
class Printers;
}

namespace tavro::dialog {

class ReportEntries;

// The report path, destination, saved screen, mode, copies and screen size.
inline constexpr const char* kStateNames[] = {"NOMEXXX", "NSAIDA",  "ATELAXXX", "NMODO",
                                              "NCOPIAS", "NMAXROW", "NMAXCOL"};

// One call's arguments (nine positions, NIL where none came) after the start of the
// call, and the print options taken on the way.
struct CallStart {
  std::vector<Value> args;
  Value options;  // the nine arguments before the pitch default (end call)
  bool begin = false;
};

// The start of every call: declares the state, sets LSOMBRA and XTEMP (creating the
// scratch folder), applies the argument defaults and zeroes the printer channel's
// counters. The caller holds the FieldsAside.
CallStart startCall(std::vector<Value> args);

// State variable helpers.
Value state(const char* name);
double stateNumber(const char* name);
std::string stateText(const char* name);
void setState(const char* name, Value v);
// The caller's screen as the begin call kept it (ATELAXXX).
void restoreScreen();

// The begin and the end call proper; the end call hands the report to `entries`, the
// screen destination looking through the names of `printers` for a PDF printer.
Value beginCall(CallStart& call, console::FieldsAside& aside);
Value endCall(CallStart& call, console::FieldsAside& aside, ReportEntries& entries, printing::Printers& printers);

}  // namespace tavro::dialog
