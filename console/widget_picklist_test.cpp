/*
 * Checks the pick list for its drawing, scrolling, keys and refusal to run when there is nothing
 * to show. Most tests use the same five printers in a rectangle of three rows, 12 to 14, and 39
 * columns, 21 to 59, so the list has to scroll. Screens are read from the shots taken at the key
 * reads, and results are item numbers counted from 1.
 */
#include "console/widget_picklist.h"

#include <gtest/gtest.h>

#include "console/keys.h"
#include "console/testing/widget_terminal.h"

namespace tavro::console {
namespace {

using PickListTest = WidgetTest;

const std::vector<std::string> kPrinters = {"HP LaserJet", "Epson FX", "PDF", "Canon", "Brother HL"};

// Fills a name to the 39 cells of a row. The text must not be longer than that, or the unsigned
// subtraction wraps round.
std::string padded(const std::string& s) { return s + std::string(39 - s.size(), ' '); }

TEST_F(PickListTest, ShowsThreeRowsAndScrollsCellByCell) {
  con().setColour("W+/BG");
  keys({key::Down, key::Down, key::Down, key::Enter});
  EXPECT_EQ(pickList(12, 21, 14, 59, kPrinters), 4);
  ASSERT_EQ(term->shots.size(), 4u);
  const unsigned char standard = 0x3F, enhanced = 0x70;
  const Shot& first = term->shots[0];
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(first.text(12 + r, 21, 59), padded(kPrinters[static_cast<size_t>(r)]));
    EXPECT_EQ(first.attrs(12 + r, 21, 59), attrs(r == 0 ? enhanced : standard, 39));
  }
  EXPECT_EQ(first.text(15, 21, 59), std::string(39, ' '));  // the fourth item waits below
  // The shot taken while waiting for Enter, after three Downs: the window has moved by one, so it
  // shows items 2 to 4 with the fourth highlighted on the bottom row.
  const Shot& scrolled = term->shots[3];
  for (int r = 0; r < 3; ++r) EXPECT_EQ(scrolled.text(12 + r, 21, 59), padded(kPrinters[static_cast<size_t>(r + 1)]));
  EXPECT_EQ(scrolled.attrs(14, 21, 59), attrs(enhanced, 39));
  EXPECT_EQ(scrolled.attrs(12, 21, 59), attrs(standard, 39));
}

TEST_F(PickListTest, KeysMoveAndChoose) {
  // A page is three items: PgDn from 1 gives 4, and a second one stops at 5 rather than 7. PgUp
  // from 5 gives 2, then 1. Letters search onward from the current item, so h typed on item 5
  // wraps to item 1. Starts of 0 and 6 lie outside the list and fall back to 1.
  struct Case { int start; std::vector<int> keys; int want; } cases[] = {
      {1, {key::Enter}, 1},
      {1, {key::Up, key::Enter}, 1},
      {1, {key::End, key::Down, key::Enter}, 5},
      {1, {key::End, key::Home, key::Enter}, 1},
      {1, {key::CtrlPgDn, key::Enter}, 5},
      {5, {key::CtrlPgUp, key::Enter}, 1},
      {1, {key::PgDn, key::Enter}, 4},
      {1, {key::PgDn, key::PgDn, key::Enter}, 5},
      {5, {key::PgUp, key::Enter}, 2},
      {5, {key::PgUp, key::PgUp, key::Enter}, 1},
      {1, {'c', key::Enter}, 4},
      {1, {'B', 'b', key::Enter}, 5},  // the only match stays
      {5, {'h', key::Enter}, 1},       // the search goes round
      {2, {'e', key::Enter}, 2},       // only itself begins with it
      {1, {'z', key::Enter}, 1},
      {4, {key::Enter}, 4},
      {0, {key::Enter}, 1},
      {6, {key::Enter}, 1},
      {1, {key::Down, key::Esc}, 0},
      {1, {}, 0},  // keys run out
  };
  for (const Case& c : cases) {
    keys(c.keys);
    EXPECT_EQ(pickList(12, 21, 14, 59, kPrinters, c.start), c.want) << c.start << " " << c.keys.size();
    EXPECT_EQ(term->pendingKeys(), 0u);
  }
}

TEST_F(PickListTest, StartBelowTheRowsShowsAFullWindow) {
  keys({key::Enter});
  EXPECT_EQ(pickList(12, 21, 14, 59, kPrinters, 5), 5);
  const Shot& s = term->shots[0];
  // Starting on the last item shows items 3 to 5, not item 5 above two blank rows.
  EXPECT_EQ(s.text(12, 21, 25), "PDF  ");
  EXPECT_EQ(s.text(14, 21, 30), "Brother HL");
}

TEST_F(PickListTest, NothingToPickReturnsZero) {
  keys({key::Enter});
  EXPECT_EQ(pickList(12, 21, 14, 59, {}), 0);
  // The bottom lies above the top here, which leaves no rows.
  EXPECT_EQ(pickList(14, 21, 12, 59, kPrinters), 0);
  EXPECT_EQ(term->pendingKeys(), 1u);
  // Items longer than the rectangle are cut; one row is enough.
  EXPECT_EQ(pickList(3, 10, 3, 13, kPrinters), 1);
  EXPECT_EQ(screen().text(3, 9, 14), " HP L ");
}

}  // namespace
}  // namespace tavro::console
