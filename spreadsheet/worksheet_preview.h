// The worksheet in the console as a read-only grid on the table browser: column
// letters, row numbers, the column widths, cell texts as their number formats print
// them, bold and colours as console attributes. A formula shows the text the
// spreadsheet program computed for it, else the whole formula (its column made wide
// enough). Esc closes it.
#pragma once

#include "console/console.h"
#include "platform/automation/computed_texts.h"
#include "platform/automation/sheet.h"

#include <memory>

#include "console/browser.h"

namespace tavro::spreadsheet {

// The grid on the screen while it lives; the screen, colour and cursor come back when
// it goes.
class WorksheetGrid {
 public:
  WorksheetGrid(console::Console& con, const automation::Sheet& sheet, const automation::ComputedTexts& computed = {});
  ~WorksheetGrid();
  WorksheetGrid(const WorksheetGrid&) = delete;
  WorksheetGrid& operator=(const WorksheetGrid&) = delete;

  void show();         // brings the grid up to date, the cursor cell lit
  bool press(int key); // false for the key that closes it

 private:
  console::Console& con_;
  const automation::ComputedTexts computed_;
  std::string screen_, colour_;
  int cursorShape_;
  long row_ = 1;
  std::unique_ptr<console::Browser> browser_;
};

// Shows the sheet over the whole screen and returns when the user presses Esc (or no
// more keys will come); the screen is given back as it was.
void showWorksheetPreview(console::Console& con, const automation::Sheet& sheet,
                          const automation::ComputedTexts& computed = {});

}  // namespace tavro::spreadsheet
