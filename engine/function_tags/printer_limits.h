// Sizes of a printer's page in device units and in character cells.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/job/job_services.h"
#include "platform/printing/print_surface.h"
#include "runtime/value.h"

namespace tavro::engine {

// Device pixels for a length in millimetres on axis "X" or "Y" (either case), rounded
// half away from zero; 0 for any other axis.
int mmToPixels(const printing::PrintSurface& surface, std::string_view axis, double mm);

// The last printable row, or column, of a printer ("" the default one) on A4 in the
// surface's default font, opened through `job`; -1 when the printer cannot be opened.
// No job is sent.
int maxPrintRow(bool landscape, const std::string& printer, const JobServices& job);
int maxPrintColumn(bool landscape, const std::string& printer, const JobServices& job);

// The public routines: MM2PIXELS(printer, axis, mm), MAXPROW(landscape, printer name),
// MAXPCOL(landscape, printer name).
Value MM2PIXELS(std::vector<Value>& args);
Value MAXPROW(std::vector<Value>& args, const JobServices& job);
Value MAXPCOL(std::vector<Value>& args, const JobServices& job);

}  // namespace tavro::engine
