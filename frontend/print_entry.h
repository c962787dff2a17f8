// TAVRO, the library's entry for text reports: it prints one report file, shows it in
// the viewer, gives the syntax help, or hands a mask or script to the stand-alone
// spooler.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/job/imp_txt.h"
#include "frontend/entry_parameters.h"
#include "runtime/value.h"

namespace tavro {

inline constexpr const char* kVersion = "5.04 XL";

// The parameters in order (file, output switch, mode, pitch switch, options, extra
// switch, copies, not read, screen rows, screen columns); missing ones are NIL. Returns
// only from the one-file call; the help and the spooler end the program. False when
// the report was not printed or shown and so stays (the user has been told why).
bool TAVRO(const std::vector<Value>& params = {});

// Command-line words as the entry's parameters, in order.
std::vector<Value> entryParameters(const std::vector<std::string>& words);

}  // namespace tavro

namespace tavro::frontend {

// The 23 lines of the syntax help.
std::vector<std::string> syntaxHelp();

// The neighbours of the entry, so that tests and the program can put their own in place.
struct EntryServices {
  std::function<engine::PrintEnd(const Value& file, const Value& outputSwitch, const Value& mode,
                                     const Value& pitch, const Value& options, const Value& copies)>
      print;
  // The spooler's print of a report it opened itself (with "/P" or "/P:NAME" and mode 4).
  std::function<engine::PrintEnd(engine::OpenedReport& report, const Value& outputSwitch, const Value& mode,
                                 const Value& pitch, const Value& options)>
      printOpened;
  // The viewer; true when it read (and so consumed) the report.
  std::function<bool(const Value& file, const Value& outputSwitch, const Value& request)> view;
  // Never returns: ends the program.
  std::function<void(const EntryCall& call)> spooler;
  // Writes the help lines (default: the console's line output).
  std::function<void(const std::vector<std::string>& lines)> help;
};

EntryServices& entryServices();

// Deletes the leftover scratch files of the current folder: TEMPn.DBF, TEMPn.CDX and
// TELAn.DBF (n decimal digits), and this program's own COL1n.TTM and COLSn.TTM (n of
// one to four digits, as the scratch numbers go), letter case ignored, except
// read-only ones, ones a live process holds, and the file `keep` (the report to print).
// Gives the number deleted.
int removeLeftoverScratch(std::string_view keep = {});

// Whether a name is one of those scratch names.
bool isLeftoverScratch(std::string_view name);

}  // namespace tavro::frontend
