// The ten parameters of the print entry: their normalisation, the joined parameter
// text and the decision between the syntax help, the stand-alone spooler, printing
// and the viewer. Pure: nothing here touches the console or the files.
#pragma once

#include <string>
#include <vector>

#include "runtime/value.h"

namespace tavro::frontend {

enum class Road { Help, Spooler, Print, View };

struct EntryCall {
  std::string file;          // 1: report, mask or "@" script ("*.TXT" by the dot rule)
  std::string outputSwitch;  // 2: "/P..." prints, anything else shows
  double mode = 4;           // 3: printer-selection mode after the defaults
  std::string pitch;         // 4: "/10CPI" when empty
  Value options;             // 5: a list, or a text ("" when empty)
  Value copies;              // 7: its numeric value when given as text
  std::string joined;        // the joined parameter text
  bool noConfirm = false;    // "/S" among the parameters after the first
  Road road = Road::View;
};

// Normalises the parameters as given (missing ones NIL; an empty list means a call
// without parameters). A print options text with both braces that is no literal
// fails with the syntax error, unless options are read as plain text.
EntryCall normaliseEntry(const std::vector<Value>& params, bool optionsAsText = false);

// Whether the first parameter is a mask or a script: it holds "*" or begins with "@".
bool isSpoolTarget(const std::string& file);

// The print request AIMPTXT: file, output switch, mode, pitch switch, options.
Value printRequest(const EntryCall& call);

}  // namespace tavro::frontend
