// The scroll bar beside a list: track, arrows and thumb in one column.
#pragma once

namespace tavro::console {

// Draws in one screen update the track on rows top + 1 to bottom - 1, the up arrow at
// top, the down arrow at bottom and the thumb at thumbRow; the cursor stays where it is.
void drawScrollBar(int top, int bottom, int column, int thumbRow);

}  // namespace tavro::console
