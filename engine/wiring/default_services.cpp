#include "engine/wiring/default_services.h"

#include "engine/function_tags/function_tags.h"

namespace tavro::engine {

JobServices libraryJobServices() {
  JobServices job = systemJobServices();
  job.functionTag = runFunctionTag;
  return job;
}

}  // namespace tavro::engine
