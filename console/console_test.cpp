/*
 * Drives the console on a headless terminal and checks both the virtual screen and what the
 * terminal was shown. The tests cover buffering, modes, boxes, colours, output routing, scrolling
 * and keys. Counting the terminal's updates shows when drawing gets through, while queued keys
 * stand in for a user.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "console/testing/fixture.h"
#include "platform/fs/testing/fixture.h"

namespace tavro::console {
namespace {

using ConsoleTest = HeadlessTest;

TEST_F(ConsoleTest, BufferedDrawingIsOneTerminalUpdate) {
  int before = term->presents();
  con().begin();
  con().draw(1, 1, "abc");
  con().begin();
  con().clear(3, 3, 4, 4);
  // Closes only the inner level: the depth falls from 2 to 1, so the terminal must still show the
  // old contents.
  con().end();
  EXPECT_EQ(term->presents(), before);
  EXPECT_NE(term->row(1).substr(1, 3), "abc");
  con().end();
  EXPECT_EQ(term->presents(), before + 1);
  EXPECT_EQ(term->row(1).substr(1, 3), "abc");
  con().end();  // an unmatched end does nothing
  EXPECT_EQ(term->presents(), before + 1);
}

TEST_F(ConsoleTest, ScreenModesAreCutToTheTerminal) {
  EXPECT_EQ(con().maxRow(), 24);
  EXPECT_EQ(con().maxCol(), 79);
  EXPECT_TRUE(con().setMode(43, 132));
  EXPECT_EQ(term->rows(), 43);
  EXPECT_EQ(term->cols(), 132);
  EXPECT_FALSE(con().setMode(60, 200));  // headless terminal: 50 x 132
  EXPECT_EQ(con().maxRow(), 49);
  EXPECT_EQ(con().maxCol(), 131);
  EXPECT_TRUE(con().setMode(25, 80));
}

TEST_F(ConsoleTest, TerminalShowsCp850AsUnicodeAndTheCursor) {
  con().draw(0, 0, "\xDA\xC4\xBF Impress\xC6o \x01");
  EXPECT_TRUE(term->row(0).starts_with("\u250C\u2500\u2510 Impress\u00E3o \u263A ")) << term->row(0);
  // Fifteen bytes drawn from column 0 leave the cursor at 15; it counts CP850 bytes, not the
  // longer UTF-8 output.
  EXPECT_EQ(term->cursorCol(), 15);
  EXPECT_TRUE(term->cursorVisible());
  con().setCursorShape(0);
  EXPECT_FALSE(term->cursorVisible());
  con().setCursor(3, 4);
  con().setCursorShape(1);
  EXPECT_EQ(term->cursorRow(), 3);
  EXPECT_TRUE(term->cursorVisible());
}

TEST_F(ConsoleTest, BoxesFromFrameTexts) {
  con().setColour("W+/B");
  con().box(1, 1, 3, 5, "ABCDEFGH*");
  EXPECT_EQ(rowText(1, 1, 5), "ABBBC");
  EXPECT_EQ(rowText(2, 1, 5), "H***D");
  EXPECT_EQ(rowText(3, 1, 5), "GFFFE");
  // W+ is 7 + 8 = 15 and B is 1, so the fill has 15 + 16 * 1 = 0x1F.
  EXPECT_EQ(at(2, 3), 0x1F);
  con().clearScreen();
  con().box(1, 1, 3, 5, "AB");  // short: the last character repeats, nothing is filled
  EXPECT_EQ(rowText(1, 1, 5), "ABBBB");
  EXPECT_EQ(rowText(2, 1, 5), "B   B");
  EXPECT_EQ(rowText(3, 1, 5), "BBBBB");
  con().box(0, 70, 30, 90);  // clipped
  EXPECT_EQ(ch(0, 70), 0xDA);
}

TEST_F(ConsoleTest, PositionedWritesUseTheirOwnColourOrTheCurrentOne) {
  con().setColour("GR+/R");
  // The fractions are dropped, not rounded: the text lands at row 2, column 3.
  con().say(2.9, 3.7, "ab");
  con().say(4, 0, "cd", "W+/B,N/W");
  EXPECT_EQ(rowText(2, 3, 4), "ab");
  EXPECT_EQ(at(2, 3), 0x4E);
  EXPECT_EQ(at(4, 0), 0x1F);
  // The write's own colour text must not replace the current one.
  EXPECT_EQ(con().colour().substr(0, 6), "GR+/R,");
  EXPECT_EQ(con().row(), 4);
  EXPECT_EQ(con().col(), 2);
}

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST_F(ConsoleTest, DeviceAndEchoesRouteOutput) {
  fs::testing::TempFolder folder;
  std::string screenBefore = con().save();
  ASSERT_TRUE(con().printer().setFile("cap.txt"));
  con().setDevice(Device::Printer);
  con().setPrinterEcho(true);
  con().setScreenEcho(false);
  con().say(1, 2, "report");
  con().lineOut("a b");
  EXPECT_EQ(con().save(), screenBefore);  // nothing reached the screen
  con().setScreenEcho(true);
  con().setCursor(5, 7);
  con().lineOut("both");
  // The line break comes first, so output from cursor (5, 7) starts at row 6, column 0.
  EXPECT_EQ(rowText(6, 0, 3), "both");
  con().setDevice(Device::Screen);
  con().setPrinterEcho(false);
  con().say(0, 0, "screen");
  con().printer().close();
  // The write at (1, 2) gives one line break and two blanks, and each line output starts with its
  // own break. "screen" is absent because the device was switched back before it was written.
  EXPECT_EQ(slurp("cap.txt"), "\r\n  report\r\na b\r\nboth");
}

TEST_F(ConsoleTest, LineOutputScrollsAtTheBottom) {
  con().draw(0, 0, "top");
  con().setCursor(24, 0);
  con().lineOut("last");
  EXPECT_EQ(rowText(24, 0, 3), "last");
  EXPECT_EQ(ch(0, 0), ' ');  // "top" scrolled away
  con().setCursor(24, 78);
  con().lineOut(std::string(85, 'x'));  // wraps onto a new line
  // The opening line break scrolls and 80 characters fill row 24. The 81st scrolls again, which
  // moves the full row to 23 and leaves five characters on row 24.
  EXPECT_EQ(rowText(23, 0, 79), std::string(80, 'x'));
  EXPECT_EQ(rowText(24, 0, 5), "xxxxx ");
}

TEST_F(ConsoleTest, KeysAndTone) {
  term->pushKeys({'a', 0x87});
  EXPECT_EQ(con().inkey(std::nullopt), 'a');
  EXPECT_EQ(con().inkey(0), 0x87);
  EXPECT_EQ(con().lastKey(), 0x87);
  // No key is waiting, so the call returns 0 and the last key keeps its value.
  EXPECT_EQ(con().inkey(std::nullopt), 0);
  EXPECT_EQ(con().lastKey(), 0x87);
  EXPECT_EQ(con().inkey(-5), 0);  // a negative wait takes only what is waiting
  con().tone(100, 1);
  ASSERT_EQ(term->tones().size(), 1u);
  EXPECT_EQ(term->tones()[0].hertz, 100);
}

}  // namespace
}  // namespace tavro::console
