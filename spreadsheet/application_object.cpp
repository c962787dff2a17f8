/*
 * Answers the application's members by comparing names that the base class has already put in
 * capitals. Workbooks and sheets are wrapped in a new object at each read, all over the same
 * shared model, while settings go straight to that model.
 */
#include "spreadsheet/application_object.h"

#include "spreadsheet/workbook_object.h"
#include "spreadsheet/workbooks_object.h"
#include "spreadsheet/worksheet_object.h"

namespace tavro::spreadsheet::excel {

Value ApplicationObject::read(const std::string& n) {
  if (n == "WORKBOOKS") return Value(ObjectRef(std::make_shared<WorkbooksObject>(app_)));
  if (n == "ACTIVEWORKBOOK") {
    automation::Workbook* book = app_->activeWorkbook();
    if (!book) return Value();
    return Value(ObjectRef(std::make_shared<WorkbookObject>(app_, book)));
  }
  if (n == "ACTIVESHEET") {
    automation::Workbook* book = app_->activeWorkbook();
    if (!book) return Value();
    return Value(ObjectRef(std::make_shared<WorksheetObject>(app_, &book->activeSheet())));
  }
  if (n == "DISPLAYALERTS") return Value(app_->displayAlerts);
  if (n == "VISIBLE") return Value(app_->visible);
  if (n == "ACTIVEPRINTER") return Value(app_->activePrinter());
  // Quit stands among the reads because a call without arguments is passed on to read(); a plain
  // property read of the name therefore quits too.
  if (n == "QUIT") {
    app_->quit();
    return Value();
  }
  unknown(n);
}

void ApplicationObject::write(const std::string& n, const Value& v) {
  if (n == "DISPLAYALERTS") {
    app_->displayAlerts = logical(v);
    return;
  }
  if (n == "VISIBLE") {
    app_->visible = logical(v);
    return;
  }
  if (n == "ACTIVEPRINTER") return app_->setActivePrinter(text(v));
  unknown(n);
}

}  // namespace tavro::spreadsheet::excel
