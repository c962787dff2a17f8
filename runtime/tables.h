// The program's work areas: the one set of open tables that every routine selects by
// number or alias.
#pragma once

#include "platform/dbf/work_areas.h"

namespace tavro {

// Made on first use. While no other field access is installed, expressions read their
// fields (runtime/field_access.h); the program's end closes every table.
dbf::WorkAreas& workAreas();

}  // namespace tavro
