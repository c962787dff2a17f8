// Framed windows with a title and a drop shadow. Arguments are run-time values: an empty
// value (NIL, 0, "", .F.) counts as omitted.
#pragma once

#include <string>

#include "runtime/value.h"

namespace tavro {

// Clears and frames the rectangle (corners inclusive) in `colour` (default "W+/BG"),
// with a title on the top edge or in a title bar, and a drop shadow; the window colour
// stays current. Returns true.
bool TRJANELA(const Value& top, const Value& left, const Value& bottom, const Value& right,
              const Value& colour = {}, const Value& title = {}, const Value& shadow = {},
              const Value& frame = {}, const Value& titleBar = {}, const Value& titleColour = {});

// LSOMBRA: whether the application asks for window shadows (.T. only), as a shadow
// argument for TRJANELA.
Value windowShadow();

// Darkens the drop shadow of the rectangle, or with `inside` the rectangle itself.
void TRSOMBRA(const Value& top, const Value& left, const Value& bottom, const Value& right,
              const Value& inside = {});

// The shadow attribute for an attribute byte, as a one-character text.
std::string TRSHADOW(const Value& attribute);
unsigned char shadowAttribute(unsigned char attribute);

}  // namespace tavro
