// The job settings that a report's print options and configuration line give, and the
// readers of both: the print interpreter's and the spreadsheet interpreter's.
#pragma once

#include <string>
#include <string_view>

#include "runtime/value.h"

namespace tavro::engine {

// Raw values as read; rules such as "copies below 1 count as 1" belong to the job.
struct JobSettings {
  bool landscape = false;  // LPAISAGEM
  double lineSpacing = 6;  // NLS, lines per inch
  double quality = 0;      // NTINTA
  std::string pitch;       // the pitch switch, or the configuration line's pitch item
  double paper = 0;        // NPAPEL, a Windows paper number; 0 the printer's own
  double copies = 1;
  double top = 0;     // NCAB, lines
  double bottom = 0;  // NRODAPE, lines
  double left = 0;    // NESQ, characters
  double right = 0;   // NDIR, characters
};

enum class ConfigReader {
  Print,        // keys in capitals only; paper 0 by default; quality negated
  Spreadsheet,  // any letter case; paper 9 by default; quality 1 to 4 kept
};

// The marker that starts a configuration line.
inline constexpr std::string_view kConfigMarker = "TAVRO.CFG";

// The settings before any option or item, for a pitch switch such as "/10CPI".
JobSettings defaultSettings(std::string_view pitchSwitch, ConfigReader reader);

// Print options: an array whose element 2 is not empty gives landscape; a text may hold
// "PAISAGEM", "LS" and one digit, "SP" and one digit. Anything else sets nothing.
void readPrintOptions(const Value& options, JobSettings& settings);

// The configuration items of `text`. The print reader reads the unterminated last line
// of the report, marker or not; the spreadsheet reader reads the last record's first
// field and only when it holds the marker (any letter case).
void readConfigLine(std::string_view text, ConfigReader reader, JobSettings& settings);

// Characters per inch from a pitch text ("/12CPI", "17", "[5CPI"...); 0 becomes 10.
double normalisePitch(std::string_view pitch);

// True when a record's first field is the configuration line (the record is removed).
bool holdsConfigMarker(std::string_view field);

}  // namespace tavro::engine
