// Test seam of the print job: its services replaced for one scope.
#pragma once

#include <utility>

#include "engine/job/job_services.h"

namespace tavro::engine {

// Puts other services in place; restores the program's on leaving the scope.
class ServicesOverride {
 public:
  explicit ServicesOverride(JobServices replacement) : saved_(jobServices()) { jobServices() = std::move(replacement); }
  ~ServicesOverride() { jobServices() = saved_; }
  ServicesOverride(const ServicesOverride&) = delete;
  ServicesOverride& operator=(const ServicesOverride&) = delete;

 private:
  JobServices saved_;
};

}  // namespace tavro::engine
