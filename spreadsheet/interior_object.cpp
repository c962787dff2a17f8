/*
 * Reading gives the fill of the range's first position, while writing changes the whole target;
 * any name but COLORINDEX ends in a refusal.
 */
#include "spreadsheet/interior_object.h"

namespace tavro::spreadsheet::excel {

Value InteriorObject::read(const std::string& n) {
  if (n == "COLORINDEX") return Value(static_cast<int>(look().fill));
  unknown(n);
}

void InteriorObject::write(const std::string& n, const Value& v) {
  if (n != "COLORINDEX") unknown(n);
  int c = colourIndex(v, automation::xl::kNone);
  edit([c](automation::Style& s) { s.fill = static_cast<std::int16_t>(c); });
}

}  // namespace tavro::spreadsheet::excel
