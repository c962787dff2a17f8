// A run-time value as a workbook cell holds it, and back: dates as date serials, a text
// beginning "=" as a formula.
#pragma once

#include "platform/automation/sheet.h"
#include "runtime/value.h"

namespace tavro::spreadsheet::excel {

// What Range:Value reads.
Value valueOfCell(const automation::CellValue& cell);
// What Range:Value := v stores; refuses what a cell cannot hold.
automation::CellValue cellOfValue(const Value& v);

}  // namespace tavro::spreadsheet::excel
