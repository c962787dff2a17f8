#include "console/browser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "console/testing/widget_terminal.h"

namespace tavro::console {
namespace {

// Records 1..count, with the phantom record count + 1 after them; skips move as far as
// there are records, like a table's.
struct FakeTable {
  int count = 10;
  int recno = 1;
  int calls = 0;
  long skip(long n) {
    ++calls;
    if (count == 0 || (n > 0 && recno > count)) return 0;
    long moved = 0;
    while (moved < n && recno < count) ++recno, ++moved;
    while (moved > n && recno > 1) --recno, --moved;
    return moved;
  }
  BrowseSource source() {
    return {[this](long n) { return skip(n); }, [this] { recno = 1; }, [this] { recno = count > 0 ? count : 1; },
            [this] { return recno >= 1 && recno <= count; }};
  }
  std::string name() const {
    char buf[16];
    std::snprintf(buf, sizeof buf, "rec%02d", recno);
    return buf;
  }
};

// The record chooser's geometry: rows 11 to 17, columns 12 to 63; headings on row 11.
class BrowserTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    con().setColour("GR+/R");  // the enhanced pair stays black on white
  }
  std::unique_ptr<Browser> nameBrowser() {
    auto b = std::make_unique<Browser>(11, 12, 17, 63, table.source());
    b->addColumn({"NOME", [this] { return table.name(); }, ""});
    b->setPicture(1, "@!");
    return b;
  }
  // Columns of `width` named "C1", "C2", ... showing "c<n>-<record>".
  std::unique_ptr<Browser> wideBrowser(int columns, int width) {
    auto b = std::make_unique<Browser>(11, 12, 17, 63, table.source());
    for (int c = 1; c <= columns; ++c) {
      std::string heading = "C" + std::to_string(c);
      b->addColumn({heading, [this, c, width] {
                      std::string v = "c" + std::to_string(c) + "-" + table.name().substr(3);
                      v.resize(static_cast<size_t>(width), '.');
                      return v;
                    }, ""});
    }
    b->setSeparator(" \xB3 ");
    return b;
  }
  // The record names shown on the six data rows ("" for an empty row).
  std::vector<std::string> shown() {
    std::vector<std::string> rows;
    for (int r = 12; r <= 17; ++r) {
      std::string t = screen().text(r, 12, 16);
      rows.push_back(t == "     " ? "" : t);
    }
    return rows;
  }
  static constexpr unsigned char kStandard = 0x4E, kEnhanced = 0x70;
  FakeTable table;
};

std::string rec(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "REC%02d", n);
  return buf;
}

std::vector<std::string> records(int first, int count, int rows = 6) {
  std::vector<std::string> v;
  for (int i = 0; i < rows; ++i) v.push_back(i < count ? rec(first + i) : "");
  return v;
}

// Moves by letter: d/u row, D/U page, t/b top/bottom, r/l column right/left, h/e
// leftmost/rightmost visible, H/E first/last column, L/R pan, f freeze one column;
// each followed by bringing the browser up to date.
void play(Browser& b, const char* moves) {
  for (const char* m = moves; *m; ++m) {
    switch (*m) {
      case 'd': b.down(); break;
      case 'u': b.up(); break;
      case 'D': b.pageDown(); break;
      case 'U': b.pageUp(); break;
      case 't': b.goTop(); break;
      case 'b': b.goBottom(); break;
      case 'r': b.right(); break;
      case 'l': b.left(); break;
      case 'h': b.home(); break;
      case 'e': b.end(); break;
      case 'H': b.panHome(); break;
      case 'E': b.panEnd(); break;
      case 'L': b.panLeft(); break;
      case 'R': b.panRight(); break;
      case 'f': b.setFreeze(1); break;
    }
    b.forceStable();
  }
}

TEST_F(BrowserTest, FirstScreenCellByCell) {
  auto b = std::make_unique<Browser>(11, 12, 17, 63, table.source());
  const std::string heading = "IMPRESSORA        MODELO           EMULA";
  b->addColumn({heading, [this] { return table.name(); }, "@!"});
  b->forceStable();
  EXPECT_EQ(b->rowCount(), 6);
  const size_t w = heading.size();
  EXPECT_EQ(screen().text(11, 12, 63), heading + std::string(52 - w, ' '));
  EXPECT_EQ(screen().attrs(11, 12, 63), attrs(kStandard, 52));
  for (int r = 12; r <= 17; ++r) {
    EXPECT_EQ(screen().text(r, 12, 63), rec(r - 11) + std::string(47, ' '));
    const int cell = static_cast<int>(w);
    EXPECT_EQ(screen().attrs(r, 12, 63), r == 12 ? attrs(kEnhanced, cell) + attrs(kStandard, 52 - cell) : attrs(kStandard, 52));
  }
  EXPECT_EQ(screen().attrs(12, 11, 11), attrs(0x07, 1));  // nothing outside the window
  EXPECT_EQ(screen().attrs(12, 64, 64), attrs(0x07, 1));
  EXPECT_EQ(screen().text(18, 12, 63), std::string(52, ' '));
  EXPECT_EQ(table.recno, 1);
}

TEST_F(BrowserTest, RowPageAndEndMovesLeaveThePointerOnTheCursorRow) {
  struct Case { const char* moves; int first, row, recno; bool hitTop, hitBottom; } cases[] = {
      {"", 1, 1, 1, false, false},
      {"d", 1, 2, 2, false, false},
      {"dddddd", 2, 6, 7, false, false},  // the sixth scrolls
      {"u", 1, 1, 1, true, false},
      {"D", 5, 3, 7, false, false},  // the window stays full
      {"DD", 5, 6, 10, false, true},
      {"DDD", 5, 6, 10, false, true},
      {"b", 5, 6, 10, false, false},
      {"bd", 5, 6, 10, false, true},
      {"bU", 1, 4, 4, false, false},
      {"bUU", 1, 1, 1, true, false},
      {"bt", 1, 1, 1, false, false},
      {"buuuuuu", 4, 1, 4, false, false},
      {"ddDu", 5, 4, 8, false, false},
  };
  for (const Case& c : cases) {
    table.recno = 1;
    auto b = nameBrowser();
    b->forceStable();
    play(*b, c.moves);
    EXPECT_EQ(shown(), records(c.first, 6)) << c.moves;
    EXPECT_EQ(b->rowPos(), c.row) << c.moves;
    EXPECT_EQ(table.recno, c.recno) << c.moves;
    EXPECT_EQ(b->hitTop(), c.hitTop) << c.moves;
    EXPECT_EQ(b->hitBottom(), c.hitBottom) << c.moves;
    for (int r = 1; r <= 6; ++r)
      EXPECT_EQ(screen().attrs(11 + r, 12, 16), attrs(r == c.row ? kEnhanced : kStandard, 5)) << c.moves << " row " << r;
  }
}

TEST_F(BrowserTest, OpensOnTheCurrentRecordAndFollowsOutsideMoves) {
  struct Case { int count, start, first, row; } cases[] = {
      {10, 5, 5, 1},  // the current record on the first row
      {10, 8, 5, 4},  // too few below: the rows above fill the window
      {3, 2, 1, 2},   // fewer records than rows
  };
  for (const Case& c : cases) {
    table = FakeTable{c.count, c.start, 0};
    auto b = nameBrowser();
    b->forceStable();
    EXPECT_EQ(shown(), records(c.first, c.count - c.first + 1)) << c.start;
    EXPECT_EQ(b->rowPos(), c.row);
    EXPECT_EQ(table.recno, c.start);
  }
  table = FakeTable{};
  auto b = nameBrowser();
  b->forceStable();
  table.recno = 7;  // moved by someone else
  b->refreshAll();
  b->forceStable();
  EXPECT_EQ(shown(), records(5, 6));
  EXPECT_EQ(b->rowPos(), 3);
  EXPECT_EQ(table.recno, 7);
}

TEST_F(BrowserTest, StabilisesStepByStep) {
  auto b = nameBrowser();
  int steps = 1;
  while (!b->stabilize()) ++steps;
  EXPECT_GE(steps, 7);  // at least one step per row
  EXPECT_TRUE(b->stable());
  b->down();
  EXPECT_FALSE(b->stable());
  while (!b->stabilize()) {
  }
  EXPECT_EQ(table.recno, 2);
  EXPECT_EQ(b->rowPos(), 2);
  // A changed record shows after refreshing the cursor row only.
  const int callsBefore = table.calls;
  b->refreshCurrent();
  b->forceStable();
  EXPECT_EQ(table.calls, callsBefore);  // no skip needed: the pointer is on that row
}

TEST_F(BrowserTest, EmptyTableShowsNoRows) {
  table = FakeTable{0, 1, 0};
  auto b = nameBrowser();
  b->forceStable();
  EXPECT_EQ(shown(), records(1, 0));
  EXPECT_EQ(screen().text(11, 12, 15), "NOME");
  for (auto move : {&Browser::down, &Browser::pageDown, &Browser::goBottom, &Browser::up, &Browser::goTop,
                    &Browser::right, &Browser::panEnd}) {
    ((*b).*move)();
    b->forceStable();
    EXPECT_EQ(shown(), records(1, 0));
  }
  EXPECT_EQ(b->rowPos(), 1);
}

TEST_F(BrowserTest, ColumnMovesAndPanning) {
  // Four columns of 10 fit in 52 with " | " between them; the fifth does not.
  struct Case { const char* moves; int col; const char* heading12; const char* heading25; } cases[] = {
      {"", 1, "C1", "C2"},
      {"r", 2, "C1", "C2"},
      {"l", 1, "C1", "C2"},
      {"rrrr", 5, "C2", "C3"},
      {"rrrrrr", 5, "C2", "C3"},
      {"e", 4, "C1", "C2"},
      {"E", 5, "C2", "C3"},
      {"Eh", 2, "C2", "C3"},
      {"Ee", 5, "C2", "C3"},
      {"EH", 1, "C1", "C2"},
      {"R", 2, "C2", "C3"},
      {"RR", 2, "C2", "C3"},  // nothing more to the right
      {"RL", 2, "C1", "C2"},
      {"L", 1, "C1", "C2"},
      {"fR", 1, "C1", "C3"},
      {"fE", 5, "C1", "C3"},
      {"fEh", 1, "C1", "C3"},
      {"fEH", 1, "C1", "C2"},
      {"fEl", 4, "C1", "C3"},
  };
  for (const Case& c : cases) {
    auto b = wideBrowser(5, 10);
    b->forceStable();
    play(*b, c.moves);
    EXPECT_EQ(b->colPos(), c.col) << c.moves;
    EXPECT_EQ(screen().text(11, 12, 13), c.heading12) << c.moves;
    EXPECT_EQ(screen().text(11, 25, 26), c.heading25) << c.moves;
    EXPECT_EQ(screen().text(11, 22, 24), " \xB3 ") << c.moves;
    // The cursor cell is the only enhanced one on the cursor row.
    int lit = 0;
    for (int x = 12; x <= 63; ++x) lit += screen().at(12, x).attr == kEnhanced;
    EXPECT_EQ(lit, 10) << c.moves;
  }
}

TEST_F(BrowserTest, FreezeToggleColoursTheFrozenColumn) {
  // Two columns of 20 fit; the third pans in beside the frozen first one.
  auto b = wideBrowser(3, 20);
  b->forceStable();
  auto freezeToggle = [&] {
    if (b->freeze() == 0) {
      const int n = b->colPos();
      b->right();
      b->refreshCurrent();
      b->forceStable();
      b->colorRect(1, n, b->rowCount(), n, 2, 1);
      b->setFreeze(n);
    } else {
      b->setFreeze(0);
      b->panHome();
      b->refreshAll();
    }
    b->forceStable();
  };
  freezeToggle();
  EXPECT_EQ(b->freeze(), 1);
  EXPECT_EQ(b->colPos(), 2);
  for (int r = 12; r <= 17; ++r) {
    EXPECT_EQ(screen().attrs(r, 12, 31), attrs(kEnhanced, 20)) << r;
    EXPECT_EQ(screen().attrs(r, 32, 34), attrs(kStandard, 3)) << r;
    EXPECT_EQ(screen().attrs(r, 35, 54), attrs(r == 12 ? kEnhanced : kStandard, 20)) << r;
  }
  b->right();  // the third column pans in; the first stays, still coloured
  b->forceStable();
  EXPECT_EQ(screen().text(11, 12, 13), "C1");
  EXPECT_EQ(screen().text(11, 35, 36), "C3");
  EXPECT_EQ(screen().text(13, 35, 40), "c3-02.");
  EXPECT_EQ(screen().attrs(13, 12, 31), attrs(kEnhanced, 20));
  freezeToggle();
  EXPECT_EQ(b->freeze(), 0);
  EXPECT_EQ(b->colPos(), 1);
  EXPECT_EQ(screen().text(11, 35, 36), "C2");
  for (int r = 12; r <= 17; ++r) EXPECT_EQ(screen().attrs(r, 12, 31), attrs(r == 12 ? kEnhanced : kStandard, 20)) << r;

  // The only column: frozen and shown in the second pair, its cursor cell in the first.
  auto single = nameBrowser();
  single->forceStable();
  single->colorRect(1, 1, single->rowCount(), 1, 2, 1);
  single->setFreeze(1);
  single->forceStable();
  for (int r = 12; r <= 17; ++r) EXPECT_EQ(screen().attrs(r, 12, 16), attrs(r == 12 ? kStandard : kEnhanced, 5)) << r;
  single->down();  // rows that stay keep their colours
  single->forceStable();
  EXPECT_EQ(screen().attrs(12, 12, 16), attrs(kEnhanced, 5));
  EXPECT_EQ(screen().attrs(13, 12, 16), attrs(kStandard, 5));
}

TEST_F(BrowserTest, DegenerateWindowsAndSourcesDoNotBreak) {
  // A window with room for the headings only, one narrower than its column, a source
  // without actions, pair numbers out of range.
  Browser headingsOnly(5, 5, 5, 20, table.source());
  headingsOnly.addColumn({"X", [this] { return table.name(); }, ""});
  headingsOnly.down();
  headingsOnly.forceStable();
  EXPECT_EQ(headingsOnly.rowCount(), 0);

  Browser narrow(5, 5, 8, 7, table.source());
  narrow.addColumn({"LONG HEADING", [this] { return table.name(); }, ""});
  narrow.forceStable();
  EXPECT_EQ(screen().text(5, 4, 8), " LON ");

  Browser bare(5, 30, 8, 40, BrowseSource{});
  bare.addColumn({"", nullptr, ""});
  bare.pageDown();
  bare.colorRect(-5, -5, 99, 99, 9, -1);
  bare.forceStable();
  EXPECT_TRUE(bare.stable());
}

}  // namespace
}  // namespace tavro::console
