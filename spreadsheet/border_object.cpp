/*
 * Reads and sets the line style of one edge, within the style of the range that the base class
 * looks up and edits.
 */
#include "spreadsheet/border_object.h"

namespace tavro::spreadsheet::excel {

namespace xl = automation::xl;

Value BorderObject::read(const std::string& n) {
  if (n == "LINESTYLE") return Value(static_cast<int>(look().border[edge_]));
  unknown(n);
}

void BorderObject::write(const std::string& n, const Value& v) {
  if (n != "LINESTYLE") unknown(n);
  // The value is checked before edit(), so a refused style leaves the range as it was.
  int line = oneOf<int>(whole(v), {xl::kContinuous, xl::kDash, xl::kDot, xl::kDouble, xl::kNone}, "Estilo de linha");
  int e = edge_;
  edit([line, e](automation::Style& s) { s.border[e] = static_cast<std::int16_t>(line); });
}

}  // namespace tavro::spreadsheet::excel
