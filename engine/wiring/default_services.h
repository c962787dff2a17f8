// The job's services with those that live in the rooms above the job: a Windows
// printer's function tags run on the job's surface.
#pragma once

#include "engine/job/job_services.h"

namespace tavro::engine {

// The system's services (systemJobServices) with the engine's function tags; the
// printer chooser is the front end's to fill in.
JobServices libraryJobServices();

}  // namespace tavro::engine
