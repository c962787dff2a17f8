// Small routines the library offers to applications: a file-name check, a list scroll
// bar, an occurrence count and a busy spinner.
#pragma once

#include <string_view>

#include "runtime/value.h"

namespace tavro {

// True when the name keeps the 8.3 limits around its first "."; a name without one is
// valid. An invalid name gets the message window, which waits for a key.
bool VALNOME(const Value& name);

// The list scroll bar in `column` from top to bottom, drawn when total > bottom - top,
// its thumb placed by position of total (no rounding, no clamping); YPOS is set to the
// thumb's row, fraction included, and returned. Left and the current column are not
// used. With nothing drawn, the visible YPOS is returned as it is.
Value BAROL(const Value& top, const Value& left, const Value& bottom, const Value& column,
            const Value& currentColumn, const Value& position, const Value& total);

// How often the search text occurs in the text, each occurrence removed before the next
// is looked for (so "ab" occurs twice in "aabb"); letter case counts.
int OCORRE(std::string_view search, std::string_view text);

// Shows spinner frame NCENA in the screen's bottom-right cell and advances NCENA (1 to
// 8); during a report capture it writes to the screen only.
void RODANDO();

// Makes VALNOME, BAROL, OCORRE and RODANDO callable by name.
void registerUtilities();

}  // namespace tavro
