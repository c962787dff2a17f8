// Carrying out function tags, [*NAME(arguments)], on the running job's print surface,
// and the public drawing routines that tag actions and applications call by name.
#pragma once

#include <string_view>

#include "engine/job/job_services.h"
#include "engine/tags/function_call.h"
#include "platform/printing/print_surface.h"

namespace tavro::engine {

// Runs one bracket holding "[*" on OPRINTER. A tag that is empty, not well-formed or
// names no operation does nothing, as does any tag outside a print job. A routine's
// failure goes to the default error handler. `job`: the services of the running job.
void runFunctionTag(std::string_view bracket, const JobServices& job);

// One parsed tag on a surface.
void carryOut(printing::PrintSurface& surface, FunctionCall& call, const JobServices& job);

// Registers CB, BARRAS, BMP, DUPLEX39, MM2PIXELS, MAXPROW and MAXPCOL; those that need
// a job's services use `job`.
void registerDrawingRoutines(const JobServices& job);

}  // namespace tavro::engine
