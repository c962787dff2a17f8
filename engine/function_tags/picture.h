// The picture tag: a picture file drawn into a rectangle of the page.
#pragma once

#include <string_view>
#include <vector>

#include "platform/printing/print_surface.h"
#include "runtime/value.h"

namespace tavro::engine {

inline constexpr const char* kNoPicture = "<img>";

// Draws the picture `args[0]` names into the rectangle args[1] = {x, y, w, h} (which
// afterwards holds the pixel values used), scaled by args[2] or, with args[3] true,
// measured in millimetres. A file that is no picture prints "<img>" instead. The
// position stays, except after "<img>".
void drawPicture(printing::PrintSurface& surface, std::vector<Value>& args);

// Whether a picture file is a throw-away one (base name beginning "CB0") that its tag
// deletes after use, with its ".PNG" twin: only when it lies in the current folder or
// the scratch folder.
bool deletedAfterUse(std::string_view name);

// BMP(file, rectangle, scale, millimetres), the public routine; it draws on OPRINTER.
Value BMP(std::vector<Value>& args);

}  // namespace tavro::engine
