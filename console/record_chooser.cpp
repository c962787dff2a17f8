#include "console/record_chooser.h"

#include <cmath>

#include "console/colour.h"
#include "console/console.h"
#include "runtime/tables.h"
#include "runtime/variables.h"

namespace tavro {

namespace {

constexpr unsigned char kUpArrow = 30, kDownArrow = 31, kThumb = 0xB2;

dbf::Table* currentTable() { return workAreas().table(); }

}  // namespace

void ROLAGEM(int top, int /*left*/, int bottom, int column, int /*currentColumn*/,
             double position, double total, bool tableFlag) {
  if (!(total > bottom - top)) return;
  console::Console& con = console::current();
  int row = con.row(), col = con.col();
  con.begin();
  unsigned char track = console::pairAttribute("W*/N");
  unsigned char arrows = console::pairAttribute("N*/W");
  for (int r = top + 1; r <= bottom - 1; ++r) con.draw(r, column, " ", track);
  con.draw(top, column, std::string(1, static_cast<char>(kUpArrow)), arrows);
  con.draw(bottom, column, std::string(1, static_cast<char>(kDownArrow)), arrows);
  int h = bottom - top - 2;
  double y = std::round(position * h / total);  // half away from zero
  dbf::Table* table = tableFlag ? currentTable() : nullptr;
  if (position - 1 <= 0 || (table && table->bof()))
    y = 0;
  else if (position >= total || (table && table->eof()))
    y = h;
  int thumbRow = top + 1 + static_cast<int>(y);
  con.draw(thumbRow, column, std::string(1, static_cast<char>(kThumb)),
           console::pairAttribute("N+*/W"));
  vars::assign("YPOS", thumbRow);
  con.setCursor(row, col);
  con.end();
}

long SKIPTB(long count, double& position) {
  dbf::Table* table = currentTable();
  if (!table || table->recordCount() == 0) return 0;
  long moved = 0;
  if (count == 0) {
    table->skip(0);
  } else if (count > 0) {
    if (table->recno() == table->recordCount() + 1) return 0;
    while (moved < count) {
      if (!table->skip(1)) break;
      if (table->eof()) {
        table->skip(-1);
        break;
      }
      ++moved;
      ++position;
    }
  } else {
    while (moved > count) {
      if (!table->skip(-1) || table->bof()) break;
      --moved;
      --position;
    }
  }
  return moved;
}

}  // namespace tavro
