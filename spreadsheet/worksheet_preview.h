// The worksheet in the console as a read-only grid on the table browser: column
// letters, row numbers, the column widths, cell texts as their number formats show
// them, bold and colours as console attributes. Esc closes it.
#pragma once

#include "console/console.h"
#include "platform/automation/sheet.h"

namespace tavro::spreadsheet {

// Shows the sheet over the whole screen and returns when the user presses Esc (or no
// more keys will come); the screen is given back as it was.
void showWorksheetPreview(console::Console& con, const automation::Sheet& sheet);

}  // namespace tavro::spreadsheet
