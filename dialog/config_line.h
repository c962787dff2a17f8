// The writer's side of the configuration line that ends a report for a printer.
#pragma once

#include <string>

#include "runtime/value.h"

namespace tavro::dialog {

// "TAVRO.CFG" and its items: [PAISAGEM] when landscape is true, [pitch CPI] unless the
// pitch is empty, [margins MARGEM], [quality TINTA] and [paper] when given, and always
// [copies COPIAS]. Numbers are written as their decimal text. A margins array gives
// its first four elements, an empty one as 0, and that 0 is stored back into the
// caller's array.
std::string configurationLine(const Value& landscape, const Value& pitch, const Value& margins,
                              const Value& quality, const Value& paper, double copies);

// A number as its decimal text, a text as passed.
std::string itemText(const Value& v);

}  // namespace tavro::dialog
