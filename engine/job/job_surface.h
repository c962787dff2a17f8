// How the drawing routines reach the print surface: through the job variable
// OPRINTER, or a printer object passed as an argument, and the character-set number
// their font changes carry.
#pragma once

#include <string_view>
#include <vector>

#include "platform/printing/print_surface.h"
#include "runtime/value.h"

namespace tavro::engine {

// The surface behind a printer object; nullptr when the value holds none.
printing::PrintSurface* surfaceOf(const Value& printer);
// The running job's surface (OPRINTER); nullptr outside a job.
printing::PrintSurface* jobSurface();
// The same, or a run-time failure of `routine` when no job is running.
printing::PrintSurface& requireJobSurface(std::string_view routine);

// The character-set number from CSTDCHAR ("255" when it is not set).
int charsetOfJob();

// Positional arguments of the public routines: a missing position is NIL.
const Value& argAt(const std::vector<Value>& args, std::size_t i);
// A number argument; any other type is a run-time failure of `routine`.
double numberArg(const Value& v, std::string_view routine);
// Device units from a number: the fraction dropped, saturating.
int whole(double v);

// The failure a routine raises for an argument of the wrong kind; it can be skipped.
[[noreturn]] void argumentFailure(std::string_view routine);

}  // namespace tavro::engine
