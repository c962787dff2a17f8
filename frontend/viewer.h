// LERTEXTO, the screen viewer: the report without its tags in a 43 x 132 console, as a
// browsable table, with printing again from the print request.
#pragma once

#include "frontend/entry_services.h"
#include "runtime/value.h"

namespace tavro {

// Shows the report until Esc, L, R or T. The report is replaced by its stripped copy,
// which is deleted at the end; the screen size and contents, colour, cursor, current
// work area and F5's action are as before. Gives true when the report was read and
// so consumed; false when it stays: it could not be read (the default error handler
// has said why), or printing it again failed (the interpreter has said why).
// The output switch is not read; the print keys print through `entry` with `tags`.
bool LERTEXTO(const Value& file, const Value& outputSwitch, const Value& request,
              const frontend::EntryServices& entry, const engine::TagTable& tags);

}  // namespace tavro
