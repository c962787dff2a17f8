/*
 * Runs a record choice as a loop: settle the browser, draw the scroll bar, wait for a key, act on
 * it. The browser moves the table only through the actions of tableSource, which also keep the
 * private variable NELEMENT in step; the loop reads it back to place the thumb. NELEMENT starts at
 * 1 on whatever record is current, so it counts from there until a jump to the top or bottom sets
 * it to the table's own numbering.
 */
#include "console/record_chooser.h"

#include <algorithm>
#include <cmath>

#include "console/browser.h"
#include "console/colour.h"
#include "console/console.h"
#include "console/key_wait.h"
#include "console/keys.h"
#include "console/scroll_bar.h"
#include "console/window.h"
#include "runtime/error.h"
#include "runtime/expr_eval.h"
#include "runtime/table_io.h"
#include "runtime/tables.h"
#include "runtime/text.h"
#include "runtime/variables.h"

namespace tavro {

namespace {


dbf::Table* currentTable() { return workAreas().table(); }

// Cuts toward zero, so 10.7 gives 10. NaN becomes 0 and large values are clamped, because
// converting a double outside the range of int is undefined.
int cellOf(const Value& v) {
  double n = v.asNumber();
  return std::isnan(n) ? 0 : static_cast<int>(std::clamp(std::trunc(n), -1e6, 1e6));
}

// A missing array, a short one or an element that is no text gives "", so headings and pictures
// may have fewer elements than expressions.
std::string itemText(const Value& array, std::size_t i) {
  if (!array.isArray() || i >= array.asArray()->size()) return "";
  const Value& v = (*array.asArray())[i];
  return v.isText() ? v.asText() : "";
}

// A column's value as the browser shows it; its picture does the rest.
std::string shown(const Value& v) {
  if (v.isText()) return v.asText();
  if (v.isNumber()) return text::numberText(v.asNumber());
  if (v.isLogical()) return std::string(1, v.asBool() ? 'T' : 'F');
  return {};
}

double position() { return vars::lookup("NELEMENT").value_or(Value(1)).asNumber(); }

// The browser's actions over the current table, keeping NELEMENT in step.
console::BrowseSource tableSource() {
  console::BrowseSource source;
  source.skip = [](long n) {
    // SKIPTB changes the position through a reference, so it works on a copy that is then stored
    // back. The browser gets the count really moved, which may be smaller than n.
    double at = position();
    long moved = SKIPTB(n, at);
    vars::assign("NELEMENT", at);
    return moved;
  };
  source.goTop = [] {
    if (dbf::Table* table = currentTable()) (void)moveInTable(*table, [&] { return table->goTop(); });
    vars::assign("NELEMENT", 1);
  };
  source.goBottom = [] {
    dbf::Table* table = currentTable();
    if (table) (void)moveInTable(*table, [&] { return table->goBottom(); });
    vars::assign("NELEMENT", table ? static_cast<double>(table->recordCount()) : 0.0);
  };
  source.atRecord = [] {
    dbf::Table* table = currentTable();
    return table && table->recordCount() > 0 && !table->eof();
  };
  return source;
}

// F5: freeze the columns up to the current one, shown in the second colour pair, or
// free them all again.
void toggleFreeze(console::Browser& browser) {
  if (browser.freeze() == 0) {
    // Read before right() can move the cursor to another column; the colouring and the freeze
    // below need the old number.
    const int n = browser.colPos();
    browser.right();
    browser.refreshCurrent();
    browser.forceStable();
    browser.colorRect(1, n, browser.rowCount(), n, 2, 1);
    browser.setFreeze(n);
  } else {
    browser.setFreeze(0);
    browser.panHome();
    browser.refreshAll();
  }
}

}  // namespace

int DBCHOICE(const Value& top, const Value& left, const Value& bottom, const Value& right,
             const Value& title, const Value& /*unused6*/, const Value& /*unused7*/,
             const Value& headings, const Value& expressions, const Value& pictures,
             const Value& routines, const Value& /*unused12*/) {
  // Hot keys depend on this frame: HOTINKEY looks two routines above itself, past DBCHOICE, to
  // name the caller to the handler.
  RoutineFrame frame("DBCHOICE");
  int t = cellOf(top), l = cellOf(left), b = cellOf(bottom), r = cellOf(right);
  vars::declarePrivate("CPSQ", "");
  vars::declarePrivate("YPOS");
  vars::declarePrivate("AJANELA", Value::array({t, l, b, r, title}));
  vars::declarePrivate("ABROTINA", routines);
  vars::declarePrivate("ACAMPOS", expressions);
  for (const char* name : {"NROLL1", "NROLC1", "NROLL2", "NROLC2"}) vars::declarePrivate(name);
  vars::declarePrivate("NELEMENT", 1);

  TRJANELA(t, l, b, r, "GR+/R", title);
  dbf::Table* table = currentTable();
  // A pointer left past the end (a failed search) would show an empty row.
  if (table && table->eof() && table->recordCount() > 0) (void)moveInTable(*table, [&] { return table->goTop(); });

  // For a window from (10, 10) to (18, 65) the browser gets rows 11 to 17 and columns 12 to 63.
  // Column 11 stays blank and column 64 is left for the scroll bar.
  console::Browser browser(t + 1, l + 2, b - 1, r - 2, tableSource());
  std::size_t count = expressions.isArray() ? expressions.asArray()->size() : 0;
  for (std::size_t i = 0; i < count; ++i) {
    std::string code = itemText(expressions, i);
    // Compiled once and run for each cell shown. If no compiled expression comes back, the column
    // stays and shows empty cells.
    expr::CompiledRef compiled = withDefaultHandler([&] { return expr::compile(code); });
    browser.addColumn({itemText(headings, i), [compiled] { return compiled ? shown(expr::run(compiled)) : std::string(); }, ""});
  }
  browser.setSeparator(" \xB3 ");
  for (std::size_t i = 0; i < count; ++i) browser.setPicture(static_cast<int>(i) + 1, itemText(pictures, i));
  // Counted once, before the loop, so the bar keeps this total during the whole choice.
  double total = table ? table->recordCount() : 0;
  for (;;) {
    if (!browser.stable()) {
      browser.refreshAll();
      browser.forceStable();
    }
    ROLAGEM(t + 1, l, b - 1, r - 1, browser.colPos(), position(), total, true);
    int key = HOTINKEY(0);
    switch (key) {
      case key::Down: browser.down(); break;
      case key::Up: browser.up(); break;
      case key::PgDn: browser.pageDown(); break;
      case key::PgUp: browser.pageUp(); break;
      case key::CtrlPgUp: browser.goTop(); break;
      case key::CtrlPgDn: browser.goBottom(); break;
      case key::Home: browser.home(); break;
      case key::End: browser.end(); break;
      case key::CtrlHome: browser.panHome(); break;
      case key::CtrlEnd: browser.panEnd(); break;
      case key::F5: toggleFreeze(browser); break;
      case key::Esc: case key::ChoiceEnd: case key::Enter: return key;
      // Other keys, Left and Right among them, move nothing. A hot key also ends up here after its
      // handler has run, unless a case above names it.
      default: break;
    }
  }
}

void ROLAGEM(int top, int /*left*/, int bottom, int column, int /*currentColumn*/,
             double position, double total, bool /*tableFlag*/) {
  // With rows 11 to 17 the bar needs at least 7 records. Otherwise YPOS keeps its old value.
  if (!(total > bottom - top)) return;
  int h = bottom - top - 2;
  // For rows 11 to 17 h is 4, so position 5 of 10 gives 2 and the thumb stands on row 14; the
  // range is row 12 to row 16.
  double y = std::round(position * h / total);  // half away from zero
  dbf::Table* table = currentTable();
  if (position - 1 <= 0 || (table && table->bof()))
    y = 0;
  else if (position >= total || (table && table->eof()))
    y = h;
  int thumbRow = top + 1 + static_cast<int>(y);
  console::drawScrollBar(top, bottom, column, thumbRow);
  vars::assign("YPOS", thumbRow);
}

long SKIPTB(long count, double& position) {
  dbf::Table* table = currentTable();
  if (!table || table->recordCount() == 0) return 0;
  long moved = 0;
  if (count == 0) {
    (void)moveInTable(*table, [&] { return table->skip(0); });
  } else if (count > 0) {
    // One past the last record is the end-of-file position, from which there is nothing further
    // down.
    if (table->recno() == table->recordCount() + 1) return 0;
    while (moved < count) {
      if (!moveInTable(*table, [&] { return table->skip(1); })) break;
      // The step past the end is taken back and not counted: from record 4 of 5, a count of 3 ends
      // on record 5 and returns 1.
      if (table->eof()) {
        (void)moveInTable(*table, [&] { return table->skip(-1); });
        break;
      }
      ++moved;
      ++position;
    }
  } else {
    while (moved > count) {
      // Stepping back from record 1 leaves the pointer there with bof set, so unlike at the end
      // there is no step to undo.
      if (!moveInTable(*table, [&] { return table->skip(-1); }) || table->bof()) break;
      --moved;
      --position;
    }
  }
  return moved;
}

}  // namespace tavro
