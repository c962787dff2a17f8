// The key wait with hot keys.
#pragma once

#include "runtime/value.h"

namespace tavro {

// Reads a key (seconds omitted: only one already waiting; 0: without limit; else at
// most that long), runs the hot-key handler bound to it with the name and line of the
// routine that called the routine asking for the key, and returns the key code (0 when
// none came). The mask has no effect.
int HOTINKEY(const Value& seconds = {}, const Value& mask = {});

}  // namespace tavro
