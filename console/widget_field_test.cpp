/*
 * Checks field entry and the pictures it formats with. The field tests queue keys, call fieldEntry
 * on a Value and compare the value, the result or the screen afterwards; the Picture test calls
 * the formatting directly, without a terminal. The tables pair each key sequence with its outcome,
 * so a new editing rule usually needs just another row.
 */
#include "console/widget_field.h"

#include <gtest/gtest.h>

#include "console/keys.h"
#include "console/widget_picture.h"
#include "console/testing/widget_terminal.h"
#include "runtime/error.h"

namespace tavro::console {
namespace {

using FieldEntryTest = WidgetTest;

TEST_F(FieldEntryTest, CopiesWithPicture99CellByCell) {
  // The second pair of the setting is the enhanced colour, 0x70 here, and the fifth is the
  // unselected one, 0x1E. Giving them different values shows which one the field uses at each
  // stage.
  con().setColour("W+/BG,N/W,N/N,N/N,GR+/B");
  Value copies(1);
  keys({'3', key::Enter});
  EXPECT_TRUE(fieldEntry(10, 41, copies, "99"));
  EXPECT_EQ(copies.asNumber(), 3);
  ASSERT_EQ(term->shots.size(), 2u);
  // One cell more is read on either side of the field, to show that the two-cell number is
  // right-aligned and nothing spills over.
  EXPECT_EQ(term->shots[0].text(10, 40, 43), "  1 ");
  EXPECT_EQ(term->shots[0].attrs(10, 41, 42), attrs(0x70, 2));
  EXPECT_EQ(term->shots[1].text(10, 41, 42), "3 ");  // the buffer was cleared by the first digit
  EXPECT_EQ(screen().text(10, 41, 42), " 3");
  EXPECT_EQ(screen().attrs(10, 41, 42), attrs(0x1E, 2));  // the unselected pair afterwards
}

TEST_F(FieldEntryTest, NumbersEditAndEscKeepsTheValue) {
  // The picture is "99" throughout, so 1 starts as " 1". Typing 1, 2, 3 clears it, fills both
  // cells and leaves the cursor past the end, where the 3 is dropped. Starting from 10, Right
  // counts as the first key, so 5 replaces only the 0 and gives 15.
  struct Case { double start; std::vector<int> keys; double want; bool accepted; } cases[] = {
      {1, {key::Esc}, 1, false},
      {1, {'3', key::Esc}, 1, false},
      {1, {}, 1, false},  // keys run out: Esc
      {1, {key::Enter}, 1, true},
      {1, {'1', '2', key::Enter}, 12, true},
      {1, {'1', '2', '3', key::Enter}, 12, true},  // nothing past the end
      {10, {key::Right, '5', key::Enter}, 15, true},  // no clearing after a move
      {12, {key::End, key::Backspace, key::Enter}, 1, true},
      {12, {key::Home, key::Del, key::Enter}, 2, true},
      {1, {'a', key::Enter}, 1, true},  // refused
      {100, {key::Enter}, 100, true},   // "**" left alone stays 100
  };
  for (const Case& c : cases) {
    Value v(c.start);
    keys(c.keys);
    EXPECT_EQ(fieldEntry(10, 41, v, "99"), c.accepted) << c.start << " " << c.keys.size();
    EXPECT_EQ(v.asNumber(), c.want) << c.start << " " << c.keys.size();
    // Callers tell a cancelled field by the last key, so it is checked along with the result.
    EXPECT_EQ(con().lastKey(), c.accepted ? key::Enter : key::Esc);
  }
}

TEST_F(FieldEntryTest, TextsEditInTheirOwnWidth) {
  // Without a picture the width stays that of the starting text. U, S, B over LPT1 leaves "USB1"
  // with the cursor on the 1, and Del turns that into "USB " with its blank kept. Backspace on the
  // first character does nothing, so the x after it still lands there. An empty text has no cell
  // to type in.
  struct Case { std::string start, picture; std::vector<int> keys; std::string want; } cases[] = {
      {"LPT1", "", {key::Enter}, "LPT1"},
      {"LPT1", "", {'U', 'S', 'B', key::Del, key::Enter}, "USB "},
      {"LPT1", "", {key::End, key::Backspace, '3', key::Enter}, "LPT3"},
      {"LPT1", "", {key::Home, key::Del, key::Enter}, "PT1 "},
      {"LPT1", "", {key::Ins, 'X', key::Enter}, "XLPT"},
      {"LPT1", "", {key::End, 'Z', key::Enter}, "LPT1"},
      {"LPT1", "", {key::Right, key::Left, key::Backspace, 'x', key::Enter}, "xPT1"},
      {"ARQUIVO1", "", {'R', 'E', 'L', '.', 'T', 'X', 'T', ' ', key::Enter}, "REL.TXT "},
      {"ARQUIVO1", "", {'R', 'E', 'L', key::Esc}, "ARQUIVO1"},
      {"ab", "@!", {'x', key::Enter}, "XB"},
      {"abc", "!!!", {key::Right, 'q', key::Enter}, "AQC"},
      {"12-34", "99-99", {'5', '6', '7', key::Enter}, "56-74"},  // the literal is skipped
      {"", "", {'a', key::Enter}, ""},
  };
  for (const Case& c : cases) {
    Value v(c.start);
    keys(c.keys);
    fieldEntry(18, 46, v, c.picture);
    EXPECT_EQ(v.asText(), c.want) << c.start << " " << c.picture << " " << c.keys.size();
    EXPECT_EQ(term->pendingKeys(), 0u);
  }
}

TEST_F(FieldEntryTest, OtherValuesAreAnArgumentError) {
  // An empty value, a logical and a date stand for the types that fieldEntry refuses.
  for (Value v : {Value(), Value(true), Value::date(2450000)}) {
    keys({key::Enter});
    EXPECT_THROW(fieldEntry(1, 1, v, ""), RuntimeError);
  }
}

TEST(Picture, ShowsTextsAndNumbers) {
  // Template and value are matched by index, so in "1234" under "99-99" the 3 falls on the literal
  // and is lost, while the 4 lands after it. The decimals come from the template: "999.99" shows
  // 3.5 six wide with two decimals.
  struct Case { const char* picture; Value value; std::string want; } cases[] = {
      {"@!", Value("abc\x87"), "ABC\x80"},
      {"@! XX", Value("ab"), "AB"},
      {"!X", Value("abc"), "Ab"},
      {"XXXX", Value("ab"), "ab  "},
      {"99-99", Value("12-34"), "12-34"},
      {"99-99", Value("1234"), "12-4 "},  // positions match, literals in place
      {"", Value("as is"), "as is"},
      {"99", Value(5), " 5"},
      {"99", Value(100), "**"},
      {"999.99", Value(3.5), "  3.50"},
      {"", Value(42), "        42"},
  };
  for (const Case& c : cases) {
    Picture pic(c.picture);
    EXPECT_EQ(c.value.isNumber() ? pic.number(c.value.asNumber()) : pic.text(c.value.asText()), c.want) << c.picture;
  }
}

}  // namespace
}  // namespace tavro::console
