/*
 * Serves the members of a range by name, over the target held in StylePart. Reads answer for the
 * top left position, whereas writes reach the whole target through the sheet or through edit.
 * Font, Interior and Borders come back as separate objects built on the same sheet and target, so
 * changes made through them land on the same cells.
 */
#include "spreadsheet/range_object.h"

#include "spreadsheet/border_object.h"
#include "spreadsheet/cell_values.h"
#include "spreadsheet/font_object.h"
#include "spreadsheet/interior_object.h"

namespace tavro::spreadsheet::excel {

using automation::Style;
using automation::Target;
using automation::refuse;
namespace xl = automation::xl;

// P needs a constructor taking application, sheet and target, like the one inherited from
// StylePart.
template <class P>
Value RangeObject::part() {
  return Value(ObjectRef(std::make_shared<P>(app_, sheet_, target_)));
}

Value RangeObject::read(const std::string& n) {
  if (n == "VALUE") return valueOfCell(sheet_->value(target_.area.top, target_.area.left));
  if (n == "NUMBERFORMAT") return Value(sheet_->styles().textAt(look().numberFormat));
  if (n == "FONT") return part<FontObject>();
  if (n == "INTERIOR") return part<InteriorObject>();
  if (n == "HORIZONTALALIGNMENT") return Value(static_cast<int>(look().horizontal));
  if (n == "VERTICALALIGNMENT") return Value(static_cast<int>(look().vertical));
  if (n == "WRAPTEXT") return Value(look().wrap);
  if (n == "COLUMNWIDTH") return Value(sheet_->width(target_.area.left));
  if (n == "ROW") return Value(target_.area.top);
  if (n == "COLUMN") return Value(target_.area.left);
  // Reading this name carries out the merge; it is an action, not a stored property.
  if (n == "MERGE") return merge();
  unknown(n);
}

void RangeObject::write(const std::string& n, const Value& v) {
  if (n == "VALUE") return sheet_->setValue(target_, cellOfValue(v));
  if (n == "NUMBERFORMAT") {
    // The format text is exchanged for an id in the sheet's style table first, so the edit only
    // stores that id; read turns it back into text.
    auto id = sheet_->styles().text(text(v));
    return edit([id](Style& s) { s.numberFormat = id; });
  }
  if (n == "HORIZONTALALIGNMENT") {
    // The check runs before edit, so a refused constant changes no style.
    auto a = oneOf<std::int16_t>(whole(v), {xl::kGeneral, xl::kLeft, xl::kCenter, xl::kRight, xl::kJustify,
                                            xl::kDistributed, xl::kCenterAcross, xl::kFill},
                                 "Alinhamento horizontal");
    return edit([a](Style& s) { s.horizontal = a; });
  }
  if (n == "VERTICALALIGNMENT") {
    auto a = oneOf<std::int16_t>(whole(v), {xl::kTop, xl::kCenter, xl::kBottom, xl::kJustify, xl::kDistributed},
                                 "Alinhamento vertical");
    return edit([a](Style& s) { s.vertical = a; });
  }
  if (n == "WRAPTEXT") {
    bool on = logical(v);
    return edit([on](Style& s) { s.wrap = on; });
  }
  if (n == "COLUMNWIDTH") return sheet_->setWidth(target_, number(v));
  unknown(n);
}

Value RangeObject::send(const std::string& n, Args& args) {
  if (n == "BORDERS") {
    // A missing argument arrives as NIL and is refused as a type mismatch.
    int i = whole(arg(args, 0));
    if (i < 1 || i > automation::kEdges) refuse("Borda fora de 1 a 4: " + std::to_string(i));
    // Scripts count borders from 1 and the model from 0: border 4 becomes edge 3.
    return Value(ObjectRef(std::make_shared<BorderObject>(app_, sheet_, target_, i - 1)));
  }
  return StylePart::send(n, args);
}

Value RangeObject::merge() {
  // Whole columns and the whole sheet are targets too, but only a cell area can be merged.
  if (target_.kind != Target::Cells) refuse("Mesclar s\xA2 aceita um intervalo de c\x82lulas");
  sheet_->merge(target_.area);
  return Value(true);
}

}  // namespace tavro::spreadsheet::excel
