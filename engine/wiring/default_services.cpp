// The job's services that live in the rooms above it: a Windows printer's function tags
// run on the job's surface. Set while the program loads, before any job can start.
#include "engine/function_tags/function_tags.h"
#include "engine/job/job_services.h"

// Nothing calls this file: the engine's link names this flag, so the linker keeps it.
extern "C" {
extern const bool tavro_engine_wired;
const bool tavro_engine_wired = [] {
  tavro::engine::jobServices().functionTag = tavro::engine::runFunctionTag;
  return true;
}();
}
