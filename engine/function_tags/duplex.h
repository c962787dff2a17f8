// The duplex tags' action: a new page printed on one or both sides of the sheet.
#pragma once

#include <vector>

#include "runtime/value.h"

namespace tavro::engine {

// Mode 1 simplex, 2 vertical (long edge), 3 horizontal (short edge). Begins the page
// that follows with the mode: the job's pending page start, or, on a page with output,
// after ending that page. The line height stays; pitch, quality, top margin lines and
// the last row come from the job variables.
void startDuplexPage(int mode);

// DUPLEX39(mode), the public routine.
Value DUPLEX39(std::vector<Value>& args);

}  // namespace tavro::engine
