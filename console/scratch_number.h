// Scratch numbers for scratch file names.
#pragma once

#include "runtime/value.h"

namespace tavro {

// A whole number from 1 to the maximum (not a number: 100), from the console clock's
// time of day and the program's random seed (runtime/program.h), which it replaces.
double RAN(const Value& maximum = {});

}  // namespace tavro
