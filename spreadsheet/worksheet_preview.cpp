#include "spreadsheet/worksheet_preview.h"

namespace tavro::spreadsheet {

void showWorksheetPreview(console::Console&, const automation::Sheet&) {}

}  // namespace tavro::spreadsheet
