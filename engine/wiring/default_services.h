// The job's services that live in the rooms above it: a Windows printer's function tags
// run on the job's surface.
#pragma once

namespace tavro::engine {

// Gives the job those services. Called by the library's start-up, before any job can
// start; calling it again changes nothing.
void wireDefaultServices();

}  // namespace tavro::engine
