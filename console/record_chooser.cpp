#include "console/record_chooser.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "console/colour.h"
#include "console/console.h"
#include "console/key_wait.h"
#include "console/keys.h"
#include "console/window.h"
#include "runtime/error.h"
#include "runtime/expr_eval.h"
#include "runtime/tables.h"
#include "runtime/text.h"
#include "runtime/variables.h"

namespace tavro {

namespace {

constexpr unsigned char kUpArrow = 30, kDownArrow = 31, kThumb = 0xB2;

dbf::Table* currentTable() { return workAreas().table(); }

int cellOf(const Value& v) {
  double n = v.asNumber();
  return std::isnan(n) ? 0 : static_cast<int>(std::clamp(std::trunc(n), -1e6, 1e6));
}

std::string itemText(const Value& array, std::size_t i) {
  if (!array.isArray() || i >= array.asArray()->size()) return "";
  const Value& v = (*array.asArray())[i];
  return v.isText() ? v.asText() : "";
}

std::string shown(const Value& v, const std::string& picture) {
  std::string out;
  if (v.isText())
    out = v.asText();
  else if (v.isNumber())
    out = text::numberText(v.asNumber());
  else if (v.isLogical())
    out = v.asBool() ? "T" : "F";
  if (picture.find('!') != std::string::npos && !picture.empty() && picture[0] == '@')
    out = text::upper(out);
  return out;
}

// The browser of the chooser: a heading line, then one row per record, the record under
// the cursor being the current one. Moves go through SKIPTB so NELEMENT follows them.
class Browser {
 public:
  Browser(int top, int left, int bottom, int right) : top_(top), left_(left), bottom_(bottom), right_(right) {}

  struct Column {
    std::string heading, picture;
    expr::CompiledRef code;
    int width = 0;
  };
  std::vector<Column> columns;

  int rows() const { return std::max(bottom_ - top_, 0); }  // data rows: the heading takes the first
  void down() { moveBy(1); }
  void up() { moveBy(-1); }
  void pageDown() { moveBy(rows()); }
  void pageUp() { moveBy(-rows()); }
  void goTop(dbf::Table* table) {
    if (table) table->goTop();
    vars::assign("NELEMENT", 1);
    row_ = 0;
  }
  void goBottom(dbf::Table* table) {
    if (table) table->goBottom();
    vars::assign("NELEMENT", table ? static_cast<double>(table->recordCount()) : 0.0);
    row_ = rows() - 1;
    clampRow();
  }
  void firstColumn() { col_ = 0; leftmost_ = frozen_; }
  void lastColumn() { col_ = std::max(static_cast<int>(columns.size()) - 1, 0); }
  void leftmostVisible() { col_ = frozen_ > 0 ? 0 : leftmost_; }
  void rightmostVisible() { col_ = lastVisible(); }
  int column() const { return col_ + 1; }

  void toggleFreeze() {
    if (frozen_ == 0) {
      int n = col_ + 1;
      if (col_ + 1 < static_cast<int>(columns.size())) ++col_;
      coloured_ = n;
      frozen_ = n;
    } else {
      frozen_ = 0;
      coloured_ = 0;
      firstColumn();
    }
  }

  void draw(dbf::Table* table) {
    console::Console& con = console::current();
    unsigned char standard = con.attr(console::Standard), enhanced = con.attr(console::Enhanced);
    int from = left_ + 2, to = right_ - 2;
    con.begin();
    con.screen().fill(top_, from, bottom_, to, ' ', standard);
    std::vector<int> visible = visibleColumns();
    int x = from;
    for (int c : visible) {
      con.draw(top_, x, clip(columns[c].heading, columns[c].width, to - x + 1), standard);
      x += columns[c].width + 3;
    }
    if (table && table->recordCount() > 0) {
      std::uint32_t at = table->recno();
      long back = 0;
      while (back < row_ && table->skip(-1) && !table->bof()) ++back;
      if (table->bof()) table->goTo(at - static_cast<std::uint32_t>(back));
      for (int r = 0; r < rows() && !table->eof(); ++r) {
        x = from;
        for (std::size_t i = 0; i < visible.size(); ++i) {
          int c = visible[i];
          if (i > 0) {
            con.draw(top_ + 1 + r, x - 3, clip(" \xB3 ", 3, to - x + 4), standard);
          }
          bool cursor = r == back && c == col_;
          bool marked = c + 1 == coloured_;
          unsigned char attr = (cursor != marked) ? enhanced : standard;
          Value v = columns[c].code ? expr::run(columns[c].code) : Value();
          con.draw(top_ + 1 + r, x, clip(shown(v, columns[c].picture), columns[c].width, to - x + 1), attr);
          x += columns[c].width + 3;
        }
        if (!table->skip(1)) break;
      }
      table->goTo(at);
    }
    con.end();
  }

 private:
  static std::string clip(const std::string& s, int width, int room) {
    std::string out = s;
    out.resize(static_cast<std::size_t>(std::max(std::min(width, room), 0)), ' ');
    return out;
  }
  std::vector<int> visibleColumns() {
    std::vector<int> out;
    int room = right_ - 2 - (left_ + 2) + 1, used = 0;
    auto fits = [&](int c) {
      int need = columns[c].width + (out.empty() ? 0 : 3);
      if (!out.empty() && used + need > room) return false;
      used += need;
      out.push_back(c);
      return true;
    };
    for (int c = 0; c < frozen_ && c < static_cast<int>(columns.size()); ++c) fits(c);
    if (col_ >= frozen_ && col_ < leftmost_) leftmost_ = col_;
    for (;;) {
      std::vector<int> saved = out;
      int savedUsed = used;
      for (int c = std::max(leftmost_, frozen_); c < static_cast<int>(columns.size()); ++c)
        if (!fits(c)) break;
      if (col_ < frozen_ || std::find(out.begin(), out.end(), col_) != out.end() ||
          leftmost_ >= static_cast<int>(columns.size()) - 1) break;
      out = saved;  // pan right until the cursor's column shows
      used = savedUsed;
      ++leftmost_;
    }
    return out;
  }
  int lastVisible() {
    std::vector<int> v = visibleColumns();
    return v.empty() ? 0 : v.back();
  }
  void moveBy(long n) {
    double position = vars::lookup("NELEMENT").value_or(Value(1)).asNumber();
    long moved = SKIPTB(n, position);
    vars::assign("NELEMENT", position);
    row_ = row_ + static_cast<int>(moved);
    clampRow();
  }
  // The cursor row can be no lower than the records above it allow.
  void clampRow() {
    row_ = std::clamp(row_, 0, std::max(rows() - 1, 0));
    dbf::Table* table = currentTable();
    if (!table) return;
    long above = static_cast<long>(table->recno()) - 1;
    row_ = static_cast<int>(std::min<long>(row_, std::max(above, 0L)));
  }

  int top_, left_, bottom_, right_;
  int row_ = 0, col_ = 0, leftmost_ = 0, frozen_ = 0, coloured_ = 0;
};

}  // namespace

int DBCHOICE(const Value& top, const Value& left, const Value& bottom, const Value& right,
             const Value& title, const Value& /*unused6*/, const Value& /*unused7*/,
             const Value& headings, const Value& expressions, const Value& pictures,
             const Value& routines, const Value& /*unused12*/) {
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
  if (table && table->eof() && table->recordCount() > 0) table->goTop();

  Browser browser(t + 1, l, b - 1, r);
  std::size_t count = expressions.isArray() ? expressions.asArray()->size() : 0;
  for (std::size_t i = 0; i < count; ++i) {
    Browser::Column column;
    column.heading = itemText(headings, i);
    column.picture = itemText(pictures, i);
    std::string code = itemText(expressions, i);
    column.code = withDefaultHandler([&] { return expr::compile(code); });
    Value first = column.code && table && !table->eof() ? expr::run(column.code) : Value();
    column.width = std::max(static_cast<int>(column.heading.size()),
                            static_cast<int>(shown(first, column.picture).size()));
    browser.columns.push_back(std::move(column));
  }
  double total = table ? table->recordCount() : 0;
  for (;;) {
    browser.draw(table);
    ROLAGEM(t + 1, l, b - 1, r - 1, browser.column(),
            vars::lookup("NELEMENT").value_or(Value(1)).asNumber(), total, true);
    int key = HOTINKEY(0);
    switch (key) {
      case key::Down: browser.down(); break;
      case key::Up: browser.up(); break;
      case key::PgDn: browser.pageDown(); break;
      case key::PgUp: browser.pageUp(); break;
      case key::CtrlPgUp: browser.goTop(table); break;
      case key::CtrlPgDn: browser.goBottom(table); break;
      case key::Home: browser.leftmostVisible(); break;
      case key::End: browser.rightmostVisible(); break;
      case key::CtrlHome: browser.firstColumn(); break;
      case key::CtrlEnd: browser.lastColumn(); break;
      case key::F5: browser.toggleFreeze(); break;
      case key::Esc: case 237: case key::Enter: return key;
      default: break;
    }
  }
}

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
