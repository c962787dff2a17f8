/*
 * Checks the light-bar menu for its colours, its keys and the last key it leaves behind. Each test
 * queues keys, runs lightBarMenu and reads either the shots taken at the key reads or the console
 * afterwards. The number of keys still pending shows whether the menu stopped reading exactly
 * where it should.
 */
#include "console/widget_menu.h"

#include <gtest/gtest.h>

#include "console/keys.h"
#include "console/testing/widget_terminal.h"

namespace tavro::console {
namespace {

using LightBarMenuTest = WidgetTest;

// Both texts are padded to 30 cells, columns 20 to 49, the range the colour checks read.
const std::vector<MenuPrompt> kOrientation = {
    {16, 20, " 1. TESTE RETRATO             "},
    {17, 20, " 2. TESTE PAISAGEM            "},
};

TEST_F(LightBarMenuTest, PromptsInTheStandardPairTheLitOneEnhanced) {
  con().setColour("W+/BG");  // enhanced stays black on white
  // Down moves the light to the second prompt, and 1 then chooses the first. Two keys give two
  // shots: one with each prompt lit.
  keys({key::Down, '1'});
  EXPECT_EQ(lightBarMenu(kOrientation, 1), 1);
  ASSERT_EQ(term->shots.size(), 2u);
  const unsigned char standard = 0x3F, enhanced = 0x70;
  for (int i = 0; i < 2; ++i) {
    const Shot& s = term->shots[static_cast<size_t>(i)];
    EXPECT_EQ(s.text(16, 20, 49), kOrientation[0].text);
    EXPECT_EQ(s.text(17, 20, 49), kOrientation[1].text);
    EXPECT_EQ(s.attrs(16, 20, 49), attrs(i == 0 ? enhanced : standard, 30));
    EXPECT_EQ(s.attrs(17, 20, 49), attrs(i == 1 ? enhanced : standard, 30));
    // The cells just left and right of the prompt keep 0x07, so the light covers the text alone.
    EXPECT_EQ(s.attrs(16, 19, 19), attrs(0x07, 1));
    EXPECT_EQ(s.attrs(16, 50, 50), attrs(0x07, 1));
  }
  // The first-character choice lights its prompt before it returns.
  EXPECT_EQ(screen().attrs(16, 20, 49), attrs(enhanced, 30));
}

TEST_F(LightBarMenuTest, KeysChooseAPromptAndStayTheLastKey) {
  const std::vector<MenuPrompt> yesNo = {{22, 30, " Sim "}, {22, 45, " N\xC6o "}};
  const std::vector<MenuPrompt> dialog = {
      {6, 28, " 1. VISUALIZA NA TELA "}, {7, 28, " 2. IMPRIME NA PADRAO "}, {8, 28, " 3. IMPRIME EM OUTRA  "},
      {9, 28, " 4. GRAVA EM ARQUIVO  "}, {10, 28, " -> C\xA2PIAS ( 01 )     "}};
  // lastKey is listed apart from want because callers may need to know how a prompt was chosen,
  // for instance by PgUp, PgDn or a letter.
  struct Case {
    const std::vector<MenuPrompt>* prompts;
    int start;
    std::vector<int> keys;
    int want;
    // A start of 0 or 9 falls back to the first prompt. The x and F5 match nothing and leave the
    // light where it is. In the dialog the fifth prompt begins with "->", so the minus sign is its
    // selecting character.
    int lastKey;
  } cases[] = {
      {&kOrientation, 1, {'2'}, 2, '2'},
      {&kOrientation, 1, {key::Enter}, 1, key::Enter},
      {&kOrientation, 1, {key::Down, key::Down, key::Enter}, 2, key::Enter},  // no wrap
      {&kOrientation, 2, {key::Up, key::Up, key::PgDn}, 1, key::PgDn},
      {&kOrientation, 1, {key::Right, key::PgUp}, 2, key::PgUp},
      {&kOrientation, 1, {key::Esc}, 0, key::Esc},
      {&kOrientation, 1, {}, 0, key::Esc},  // keys run out
      {&kOrientation, 0, {key::Enter}, 1, key::Enter},
      {&kOrientation, 9, {key::Enter}, 1, key::Enter},
      {&yesNo, 2, {key::Enter}, 2, key::Enter},
      {&yesNo, 2, {'s'}, 1, 's'},
      {&yesNo, 1, {'N'}, 2, 'N'},
      {&yesNo, 1, {'x', key::F5, key::Enter}, 1, key::Enter},
      {&dialog, 1, {'-'}, 5, '-'},
      {&dialog, 5, {key::Home, key::Down, key::Enter}, 2, key::Enter},
      {&dialog, 1, {key::End, key::Enter}, 5, key::Enter},
      {&dialog, 3, {'4'}, 4, '4'},
  };
  for (const Case& c : cases) {
    keys(c.keys);
    EXPECT_EQ(lightBarMenu(*c.prompts, c.start), c.want) << c.prompts->front().text << " " << c.keys.size();
    EXPECT_EQ(con().lastKey(), c.lastKey);
    EXPECT_EQ(term->pendingKeys(), 0u);
  }
}

TEST_F(LightBarMenuTest, NoPromptsReturnsAtOnce) {
  keys({key::Enter});
  EXPECT_EQ(lightBarMenu({}, 1), 0);
  // The queued Enter is still there: an empty menu must not swallow a key meant for what follows.
  EXPECT_EQ(term->pendingKeys(), 1u);
}

// Pins the numeric values of the keys. They all lie below 32, F5 even below zero, so none of them
// can be taken for a typed character by the letter search.
TEST(KeyCodes, AreTheConsoleCodes) {
  struct Case { int code, want; } cases[] = {
      {key::Enter, 13}, {key::Esc, 27}, {key::Up, 5}, {key::Down, 24}, {key::Left, 19}, {key::Right, 4},
      {key::PgUp, 18}, {key::PgDn, 3}, {key::Home, 1}, {key::End, 6}, {key::CtrlLeft, 26}, {key::CtrlRight, 2},
      {key::CtrlPgUp, 31}, {key::CtrlPgDn, 30}, {key::CtrlHome, 29}, {key::CtrlEnd, 23}, {key::F5, -4},
  };
  for (const Case& c : cases) EXPECT_EQ(c.code, c.want);
}

}  // namespace
}  // namespace tavro::console
