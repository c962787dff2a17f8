// Where the end call hands a closed report: which entry, with which parameters.
#pragma once

#include <string>
#include <vector>

#include "runtime/value.h"

namespace tavro::dialog {

struct HandOff {
  std::string entry;          // "TAVRO", "TAVROXL", or "" for no call
  std::vector<Value> params;  // the ten positions, NIL where omitted
};

struct HandOffInput {
  double destination = 0;
  std::string mode;       // the report mode as text ("4", "5", ...)
  Value file, pitch, options, rows, cols;
  Value printer;          // the other printer's name, destination 3
  std::string pdfPrinter; // the first installed printer whose name holds "PDF"; "" none
};

HandOff handOff(const HandOffInput& in);

// The first name whose upper-case form holds "PDF", in the list's order; "" when none.
std::string findPdfPrinter(const std::vector<std::string>& names);

}  // namespace tavro::dialog
