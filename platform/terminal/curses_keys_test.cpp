/*
 * Checks both translations against tables of inputs and expected codes, without opening a curses
 * screen.
 */
#include "platform/terminal/curses_keys.h"

#include <curses.h>
#include <gtest/gtest.h>

namespace tavro::terminal {
namespace {

TEST(CursesKeysTest, FunctionKeys) {
  // The codes from 1000 up equal no key constant, so the name alone decides; kLFT3 is not among
  // the known names and gives 0, as F11 and the mouse do.
  struct Case { int code; const char* name; int key; } cases[] = {
      {KEY_UP, "", 5},       {KEY_DOWN, "", 24},   {KEY_LEFT, "", 19},    {KEY_RIGHT, "", 4},
      {KEY_PPAGE, "", 18},   {KEY_NPAGE, "", 3},   {KEY_HOME, "", 1},     {KEY_END, "", 6},
      {KEY_DC, "", 7},       {KEY_IC, "", 22},     {KEY_BACKSPACE, "", 8}, {KEY_ENTER, "", 13},
      {KEY_F(1), "", 28},    {KEY_F(2), "", -1},   {KEY_F(5), "", -4},    {KEY_F(10), "", -9},
      {KEY_F(11), "", 0},    {KEY_MOUSE, "", 0},
      // Codes assigned at run time, known by their names.
      {1000, "kLFT5", 26},   {1001, "kRIT5", 2},   {1002, "kPRV5", 31},   {1003, "kNXT5", 30},
      {1004, "kHOM5", 29},   {1005, "kEND5", 23},  {1006, "kLFT3", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(functionKeyCode(c.code, c.name), c.key) << c.code << " " << c.name;
}

TEST(CursesKeysTest, TypedCharacters) {
  // Bytes above 127 must come out positive: U+00E3 gives 0xC6, which is 198, since negative codes
  // belong to function keys.
  struct Case { char32_t ch; int key; } cases[] = {
      {U'\r', 13}, {U'\n', 13}, {127, 8}, {8, 8}, {9, 9}, {27, 27}, {1, 1},
      {U'a', 'a'}, {U'\u00E3', 0xC6}, {U'\u00C7', 0x80}, {U'\u00E9', 0x82},
      {U'\u4E2D', 0},  // no code page 850 byte
  };
  for (const Case& c : cases) EXPECT_EQ(typedKeyCode(c.ch), c.key) << static_cast<int>(c.ch);
}

}  // namespace
}  // namespace tavro::terminal
