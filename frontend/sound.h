// SNDPLAYSOUND: a wave file played through the platform's sound.
#pragma once

#include "runtime/value.h"

namespace tavro {

// Plays the file (a file that is not a text stops the sound playing); flags not a
// number count as 0, which plays synchronously; bit 0 (1) returns at once. Gives 1
// when the sound was played, 0 when not.
double SNDPLAYSOUND(const Value& file = {}, const Value& flags = {});

}  // namespace tavro
