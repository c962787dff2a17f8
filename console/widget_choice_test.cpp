/*
 * Runs the choice box on scripted keys and checks its return value, its look while open and the
 * screen it leaves behind. Keys are queued before each call, because the box does not return until
 * it has read its answer. The terminal takes a shot each time a key is asked for, so shot 0 shows
 * the box before the first key acts and the last shot shows it just before it closes.
 */
#include "console/widget_choice.h"

#include <gtest/gtest.h>

#include "console/colour.h"
#include "console/keys.h"
#include "console/testing/widget_terminal.h"

namespace tavro::console {
namespace {

using ChoiceBoxTest = WidgetTest;

TEST_F(ChoiceBoxTest, TwoLinesAndTwoButtonsCentredCellByCell) {
  // Two keys mean two shots: the first with "SIM" selected, the second after Right with "NAO"
  // selected.
  keys({key::Right, key::Enter});
  EXPECT_EQ(choiceBox("Linha um;Segunda linha", {"SIM", "NAO"}), 2);
  ASSERT_EQ(term->shots.size(), 2u);
  // 13 characters of text + 4 = 17 wide, 2 lines + 4 = 6 high, centred on 25 x 80.
  const Shot& s = term->shots[0];
  EXPECT_EQ(s.text(9, 31, 47), "\xDA" + std::string(15, '\xC4') + "\xBF");
  EXPECT_EQ(s.text(10, 31, 47), "\xB3 Linha um      \xB3");
  EXPECT_EQ(s.text(11, 31, 47), "\xB3 Segunda linha \xB3");
  EXPECT_EQ(s.text(12, 31, 47), "\xB3               \xB3");
  EXPECT_EQ(s.text(13, 31, 47), "\xB3  SIM    NAO   \xB3");
  EXPECT_EQ(s.text(14, 31, 47), "\xC0" + std::string(15, '\xC4') + "\xD9");
  EXPECT_EQ(s.text(8, 31, 47), std::string(17, ' '));  // nothing outside the box
  EXPECT_EQ(s.text(13, 30, 30), " ");
  // Written as plain bytes, so these checks do not go through pairAttribute.
  const unsigned char box = 0x4F, selected = 0x1F;
  EXPECT_EQ(s.attrs(10, 31, 47), attrs(box, 17));
  // The button row is 12 wide in a box of 17, so it starts (17 - 12) / 2 = 2 cells in; the second
  // button starts 7 cells later, at 9.
  EXPECT_EQ(s.attrs(13, 31, 47), attrs(box, 2) + attrs(selected, 5) + attrs(box, 10));
  EXPECT_EQ(term->shots[1].attrs(13, 31, 47), attrs(box, 9) + attrs(selected, 5) + attrs(box, 3));
}

TEST_F(ChoiceBoxTest, KeysChooseAButton) {
  struct Case {
    std::vector<int> keys;
    std::vector<std::string> buttons;
    int want;
  } cases[] = {
      {{key::Enter}, {"Quit", "Retry", "Default"}, 1},
      {{key::Right, key::Right, key::Enter}, {"Quit", "Retry", "Default"}, 3},
      {{key::Right, key::Right, key::Right, key::Enter}, {"Quit", "Retry", "Default"}, 1},  // wraps
      {{key::Left, key::Enter}, {"Quit", "Retry", "Default"}, 3},
      {{'r'}, {"Quit", "Retry", "Default"}, 2},
      {{'D'}, {"Quit", "Retry", "Default"}, 3},
      {{'x', key::Down, key::Enter}, {"Grafico", "Texto"}, 1},  // other keys do nothing
      {{key::Esc}, {"SIM", "NAO"}, 0},
      {{}, {"SIM", "NAO"}, 0},  // keys run out: Esc, never a hang
      {{key::Enter}, {}, 1},    // the lone "Ok"
      {{'o'}, {}, 1},
  };
  for (const Case& c : cases) {
    keys(c.keys);
    EXPECT_EQ(choiceBox("Escolha o modo de impressao:", c.buttons), c.want) << c.keys.size();
    // No key is left over, and a letter closes the box without an Enter.
    EXPECT_EQ(term->pendingKeys(), 0u);
  }
  keys({key::Enter});
  choiceBox("Nenhuma impressora instalada - Nao pode continuar");
  // The message has 49 characters, so the box is 53 wide from column 13 and " Ok " takes columns
  // 37 to 40; the range read adds one blank on each side.
  EXPECT_EQ(term->shots.back().text(13, 36, 41), "  Ok  ");
}

TEST_F(ChoiceBoxTest, PutsBackScreenColourAndCursor) {
  con().setColour("GR+/B,W/R");
  // Row 12 lies inside the box, so the test fails if the covered text is not put back.
  con().draw(12, 0, std::string(80, 'z'));
  con().setCursor(3, 7);
  const std::string before = con().save(), colour = con().colour();
  keys({key::Esc});
  EXPECT_EQ(choiceBox("ABORTA IMPRESSAO?", {"SIM", "NAO"}), 0);
  EXPECT_EQ(con().save(), before);
  EXPECT_EQ(con().colour(), colour);
  EXPECT_EQ(con().row(), 3);
  EXPECT_EQ(con().col(), 7);
  EXPECT_EQ(con().cursorShape(), 1);
}

TEST_F(ChoiceBoxTest, OversizedMessagesAreCutToTheScreen) {
  std::string many;
  // Forty semicolons make 41 lines, of which 21 fit; the box then fills all 25 rows, and its width
  // of 5 + 4 puts it in columns 35 to 43.
  for (int i = 0; i < 40; ++i) many += "linha;";
  struct Case { std::string message; int top, left, bottom, right; } cases[] = {
      {std::string(300, 'w'), 10, 0, 14, 79},
      {many, 0, 35, 24, 43},
      {"", 10, 36, 14, 43},
      {";;", 9, 36, 15, 43},
  };
  const std::string before = con().save();
  for (const Case& c : cases) {
    keys({key::Enter});
    EXPECT_EQ(choiceBox(c.message, {"Ok"}), 1);
    const Shot& s = term->shots.back();
    EXPECT_EQ(s.at(c.top, c.left).ch, 0xDA) << c.message.size();
    EXPECT_EQ(s.at(c.bottom, c.right).ch, 0xD9) << c.message.size();
  }
  EXPECT_EQ(con().save(), before);
  // A long line with blanks goes on in the next lines, its end not lost.
  keys({key::Enter});
  // The text is 79 characters long and a line holds 76, so the first line ends after "PLANILHA!"
  // and "FINALIZANDO..." opens the second, followed by the start of the repeated text.
  const std::string words = "ARQUIVO DE SCRIPT lista.scr NAO E ACEITO NA SAIDA PARA PLANILHA! FINALIZANDO...";
  EXPECT_EQ(choiceBox(words + " " + words, {"OK"}), 1);
  std::string shown;
  for (int r = 0; r <= con().maxRow(); ++r) shown += term->shots.back().text(r, 0, con().maxCol()) + "\n";
  EXPECT_NE(shown.find("\xB3 FINALIZANDO... ARQUIVO"), std::string::npos) << shown;
  EXPECT_NE(shown.find("\xB3 PLANILHA! FINALIZANDO...   "), std::string::npos) << shown;
  con().setMode(2, 6);  // no room for a box at all
  const std::string tiny = con().save();
  // The letter still chooses its button although no message line is left to show, and the few
  // cells there are come back unchanged.
  keys({'n'});
  EXPECT_EQ(choiceBox("Linha um;Segunda linha", {"SIM", "NAO"}), 2);
  EXPECT_EQ(con().save(), tiny);
}

}  // namespace
}  // namespace tavro::console
