// TAVRO, the library's entry for text reports: it prints one report file, shows it in
// the viewer, gives the syntax help, or hands a mask or script to the stand-alone
// spooler.
#pragma once

#include <string>
#include <vector>

#include "engine/job/imp_txt.h"
#include "frontend/entry_parameters.h"
#include "frontend/entry_services.h"
#include "runtime/value.h"

namespace tavro {

inline constexpr const char* kVersion = "5.04 XL";

// The parameters in order (file, output switch, mode, pitch switch, options, extra
// switch, copies, not read, screen rows, screen columns); missing ones are NIL. Returns
// only from the one-file call; the help and the spooler end the program. False when
// the report was not printed or shown and so stays (the user has been told why). The
// print, viewer, spooler and help are those of `services`.
bool TAVRO(const std::vector<Value>& params, const frontend::EntryServices& services);

// Command-line words as the entry's parameters, in order.
std::vector<Value> entryParameters(const std::vector<std::string>& words);

}  // namespace tavro

namespace tavro::frontend {

// The 23 lines of the syntax help.
std::vector<std::string> syntaxHelp();

// Deletes the leftover scratch files of the current folder: TEMPn.DBF, TEMPn.CDX and
// TELAn.DBF (n decimal digits), and this program's own COL1n.TTM and COLSn.TTM (n of
// one to four digits, as the scratch numbers go), letter case ignored, except
// read-only ones, ones a live process holds, and the file `keep` (the report to print).
// Gives the number deleted.
int removeLeftoverScratch(std::string_view keep = {});

// Whether a name is one of those scratch names.
bool isLeftoverScratch(std::string_view name);

}  // namespace tavro::frontend
