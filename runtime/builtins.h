// The routines the system's own expression texts call.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "runtime/routines.h"

namespace tavro {

std::vector<std::pair<std::string, Routine>> builtinRoutines();

}  // namespace tavro
