// The plain-text export: a report without its tags, as a ".TXT" file.
#pragma once

#include <string>
#include <string_view>

#include "runtime/value.h"

namespace tavro {

// The export's file name: the whole name in upper case with every ".TTM" made ".TXT".
std::string plainTextName(std::string_view report);

// Strips the report's tags (strip table in the current folder) and writes the result
// under plainTextName(); the report is deleted only once the text is written, and a
// report that could not be read or written stays, after the default error handler has
// shown why. True when the text was written.
bool TTM2TXT(const Value& file);

}  // namespace tavro
