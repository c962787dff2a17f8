/*
 * Answers the count of open workbooks and Add, where each read makes another workbook and returns
 * a handle to it.
 */
#include "spreadsheet/workbooks_object.h"

#include "spreadsheet/workbook_object.h"

namespace tavro::spreadsheet::excel {

Value WorkbooksObject::read(const std::string& n) {
  if (n == "COUNT") return Value(static_cast<int>(app_->workbookCount()));
  if (n == "ADD") return Value(ObjectRef(std::make_shared<WorkbookObject>(app_, &app_->addWorkbook())));
  unknown(n);
}

}  // namespace tavro::spreadsheet::excel
