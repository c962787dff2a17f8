/*
 * Reads look at the target's top left position only; edits hand the whole target to the sheet.
 */
#include "spreadsheet/style_part.h"

namespace tavro::spreadsheet::excel {

const automation::Style& StylePart::look() const { return sheet_->style(target_.area.top, target_.area.left); }

void StylePart::edit(const std::function<void(automation::Style&)>& fn) { sheet_->editStyle(target_, fn); }

}  // namespace tavro::spreadsheet::excel
