/*
 * Answers a script's reads and calls on one workbook, leaving the saving itself to the
 * application. Names it has no branch for go to unknown or the base class.
 */
#include "spreadsheet/workbook_object.h"

#include "spreadsheet/worksheet_object.h"

namespace tavro::spreadsheet::excel {

Value WorkbookObject::read(const std::string& n) {
  if (n == "ACTIVESHEET") return Value(ObjectRef(std::make_shared<WorksheetObject>(app_, &book_->activeSheet())));
  if (n == "NAME") return Value(book_->name());
  unknown(n);
}

Value WorkbookObject::send(const std::string& n, Args& args) {
  if (n == "SAVEAS") {
    std::string path = text(arg(args, 0));
    // Refused here, so the application gets no empty path.
    if (path.empty()) automation::refuse("Nome de arquivo vazio");
    app_->saveAs(*book_, path);
    return Value(true);
  }
  return AutomationObject::send(n, args);
}

}  // namespace tavro::spreadsheet::excel
