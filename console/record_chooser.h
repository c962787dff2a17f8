// The record chooser: a framed window with the table browser over the current table,
// its columns built from expression texts, and a scroll bar beside it.
#pragma once

#include "runtime/value.h"

namespace tavro {

// Lets the user pick a record of the current table inside the window top, left, bottom,
// right with the title. Headings, expression texts and pictures are arrays, one element
// a column; routines is passed on to hot-key handlers as ABROTINA. Returns the key that
// ended the choice (13 Enter, 27 Esc, 237 key::ChoiceEnd) with the record pointer on the record under
// the cursor; the window stays on screen and "GR+/R" stays the current colour.
// The sixth, seventh and twelfth arguments have no effect.
int DBCHOICE(const Value& top, const Value& left, const Value& bottom, const Value& right,
             const Value& title, const Value& unused6, const Value& unused7,
             const Value& headings, const Value& expressions, const Value& pictures,
             const Value& routines = {}, const Value& unused12 = {});

// Draws the scroll bar in `column` from row top (up arrow) to row bottom (down arrow)
// when total > bottom - top, the thumb placed by position of total, and sets YPOS to the
// thumb's row; the thumb goes to an end when the current table stands at its beginning
// or end. Left, the current column and the table flag are not used.
void ROLAGEM(int top, int left, int bottom, int column, int currentColumn, double position,
             double total, bool tableFlag);

// The browser's skip action: moves the current table's record pointer by up to count
// records without leaving the table and moves position with it; gives the records
// moved, signed.
long SKIPTB(long count, double& position);

}  // namespace tavro
