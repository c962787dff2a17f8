/*
 * Turns a script's reads and calls on a worksheet into ranges, page setup, printing and the
 * preview. Cells, Range and Columns check their arguments first and then build their result
 * through range, as a Target over the same sheet. Printing or preview read like a property goes on
 * to send with no arguments, so both spellings take one path.
 */
#include "spreadsheet/worksheet_object.h"

#include <algorithm>

#include "platform/automation/address.h"
#include "spreadsheet/page_setup_object.h"
#include "spreadsheet/range_object.h"

namespace tavro::spreadsheet::excel {
namespace {

using automation::Target;
using automation::refuse;

// Columns(n), Columns("B") or Columns("B:D").
Target columns(const Value& which) {
  // "D:B" gives columns 2 to 4: each side gets a "1" so that it parses as a cell, and min and max
  // put the ends in order. Without a colon the whole text is the first side, and last equals
  // first.
  if (which.isText()) {
    const std::string& s = which.asText();
    auto colon = s.find(':');
    auto first = automation::parseArea(s.substr(0, colon) + "1");
    auto last = colon == std::string::npos ? first : automation::parseArea(s.substr(colon + 1) + "1");
    if (!first || !last) refuse("Colunas inv\xA0lidas: " + s);
    return Target::columns(std::min(first->left, last->left), std::max(first->left, last->left));
  }
  int col = whole(which);
  checkColumn(col);
  return Target::columns(col, col);
}

}  // namespace

Value WorksheetObject::range(Target t) { return Value(ObjectRef(std::make_shared<RangeObject>(app_, sheet_, t))); }

Value WorksheetObject::read(const std::string& n) {
  if (n == "CELLS") return range(Target::sheet());
  if (n == "COLUMNS") return range(Target::columns(1, automation::kMaxColumn));
  if (n == "PAGESETUP") return Value(ObjectRef(std::make_shared<PageSetupObject>(app_, sheet_)));
  if (n == "NAME") return Value(sheet_->name());
  if (n == "PRINTOUT" || n == "PRINTPREVIEW") {
    Args none;
    return send(n, none);
  }
  unknown(n);
}

Value WorksheetObject::send(const std::string& n, Args& args) {
  if (n == "CELLS") {
    if (args.empty()) return range(Target::sheet());
    if (args.size() != 2) throw automation::Refusal(automation::kBadArgument, "Cells pede linha e coluna");
    int row = whole(arg(args, 0)), col = whole(arg(args, 1));
    checkRow(row);
    checkColumn(col);
    // Cells(2, 3) is the area from row 2, column 3 to the same cell.
    return range(Target::cells({row, col, row, col}));
  }
  if (n == "RANGE") {
    std::string address = text(arg(args, 0));
    auto area = automation::parseArea(address);
    if (!area) refuse("Endere\x87o de intervalo inv\xA0lido: " + address);
    return range(Target::cells(*area));
  }
  if (n == "COLUMNS") {
    if (args.empty() || arg(args, 0).isNil()) return range(Target::columns(1, automation::kMaxColumn));
    return range(columns(arg(args, 0)));
  }
  if (n == "PRINTOUT") {
    // The copies are the third argument; left out or nil, they count as one.
    const Value& copies = arg(args, 2);
    int count = copies.isNil() ? 1 : whole(copies);
    if (count < 1 || count > 999) refuse("C\xA2pias fora de 1 a 999: " + std::to_string(count));
    app_->printOut(*sheet_, count);
    return Value(true);
  }
  if (n == "PRINTPREVIEW") {
    app_->preview(*sheet_);
    return Value(true);
  }
  return AutomationObject::send(n, args);
}

}  // namespace tavro::spreadsheet::excel
