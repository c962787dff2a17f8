#include "engine/wiring/default_services.h"

#include "engine/function_tags/function_tags.h"
#include "engine/job/job_services.h"

namespace tavro::engine {

void wireDefaultServices() { jobServices().functionTag = runFunctionTag; }

}  // namespace tavro::engine
