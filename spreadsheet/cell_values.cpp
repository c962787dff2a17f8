#include "spreadsheet/cell_values.h"

#include <cmath>

#include "spreadsheet/member_values.h"

namespace tavro::spreadsheet::excel {
namespace {

using automation::CellKind;
using automation::refuse;

// The day number of 30 December 1899, day 0 of the date serials.
constexpr long kSerialEpoch = 2415019;
// Serials count a 29 February 1900 that never was: dates before March 1900 sit one lower.
constexpr double kFirstTrueSerial = 61;

}  // namespace

Value valueOfCell(const automation::CellValue& c) {
  switch (c.kind) {
    case CellKind::Blank: return Value();
    case CellKind::Number: return Value(c.number);
    case CellKind::Text: return Value(c.text);
    case CellKind::Formula: return Value("=" + c.text);
    case CellKind::Logical: return Value(c.number != 0);
    case CellKind::Date: {
      double serial = c.number < kFirstTrueSerial ? c.number + 1 : c.number;
      return Value::date(static_cast<long>(serial) + kSerialEpoch);
    }
  }
  return Value();
}

automation::CellValue cellOfValue(const Value& v) {
  automation::CellValue c;
  switch (v.type()) {
    case Value::Type::Nil: return c;
    case Value::Type::Number:
      if (!std::isfinite(v.asNumber())) refuse("N\xA3mero inv\xA0lido para uma c\x82lula");
      c.kind = CellKind::Number;
      c.number = v.asNumber();
      return c;
    case Value::Type::Logical: c.kind = CellKind::Logical; c.number = v.asBool(); return c;
    case Value::Type::Date: {
      if (v.asDate() == 0) return c;  // the empty date leaves the cell empty
      double serial = static_cast<double>(v.asDate() - kSerialEpoch);
      if (serial < kFirstTrueSerial) serial -= 1;
      if (serial < 1) refuse("Data anterior a 1900");
      c.kind = CellKind::Date;
      c.number = serial;
      return c;
    }
    case Value::Type::Text: {
      const std::string& t = v.asText();
      if (t.size() > 1 && t[0] == '=') {
        // "=@" asks for implicit intersection, which is what a stored formula does.
        c.kind = CellKind::Formula;
        c.text = t.substr(t[1] == '@' ? 2 : 1);
        if (c.text.empty()) refuse("F\xA2rmula vazia");
      } else {
        if (t.size() > 32767) refuse("Texto maior que 32767 caracteres");
        c.kind = CellKind::Text;
        c.text = t;
      }
      return c;
    }
    default: mismatch("n\xA3mero, texto, data ou l\xA2gico");
  }
}

}  // namespace tavro::spreadsheet::excel
