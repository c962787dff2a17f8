// The destination dialog as the user sees it, cell by cell, driven by scripted keys.
#include <gtest/gtest.h>

#include "console/colour.h"
#include "console/keys.h"
#include "console/window.h"
#include "dialog/testing/fixture.h"

namespace tavro::dialog {
namespace {

using testing::SnapshotTerminal;
using testing::shown;
using Dialog = testing::DialogTest;

// Each text is exactly 22 cells wide, the width expectedWindow replaces from column 13, so no
// prompt can shift the right frame.
const char* const kPrompts[] = {" 1. VISUALIZA NA TELA ", " 2. IMPRIME NA PADRAO ", " 3. IMPRIME EM OUTRA  ",
                                " 4. GRAVA EM ARQUIVO  ", " -> C\xA2PIAS ( 01 )     "};

struct ScreenCase {
  const char* name;
  int rows, cols;
  const char* layout;  // nullptr: no layout file
  const char* enabled;
  // Offsets added to the window's corner at row 4, column 15: s43x132 with 11 and 33 expects it at
  // row 15, column 48.
  int y, x;
  const char* colour;  // the dialog window's colour
  bool shadow;
};

class DialogScreen : public testing::DialogTest, public ::testing::WithParamInterface<ScreenCase> {};

// The window as the Part draws it: frame, title, prompts, and an "X" for each
// destination that may not be chosen.
std::vector<std::string> expectedWindow(const char* enabled) {
  // Nine rows of 51 cells. Every later step overwrites cells without changing a row's length, so
  // an index here plus 15 and the column offset is the screen column.
  std::vector<std::string> rows(9, "\xB3" + std::string(49, ' ') + "\xB3");
  rows[0] = "\xDA" + std::string(49, '\xC4') + "\xBF";
  rows[8] = "\xC0" + std::string(49, '\xC4') + "\xD9";
  rows[0].replace(17, 15, " TAVRO 5.04 XL ");
  for (int i = 0; i < 5; ++i) rows[2 + i].replace(13, 22, kPrompts[i]);
  // Prompt d sits on row 1 + d, its mark two cells to its left. With "134" the digit 2 is missing,
  // so row 3 gets the X. The copies prompt (5) gets no mark even when it is left out.
  for (int d = 1; d <= 4; ++d)
    if (std::string_view(enabled).find(static_cast<char>('0' + d)) == std::string_view::npos) rows[1 + d][11] = 'X';
  return rows;
}

TEST_P(DialogScreen, DrawsTheWindowAndItsMenu) {
  const ScreenCase& c = GetParam();
  con().setMode(c.rows, c.cols);
  con().setColour("W/N,GR+/R");
  if (c.layout) write("LAYOUT.CFG", c.layout);
  // Taken after the mode and colour are set, so the comparison at the end sees just what the
  // dialog left behind.
  const std::string before = con().save();
  // Queued before begin, which runs the menu until a key ends it; Esc makes it return 0.
  term->pushKey(key::Esc);

  EXPECT_EQ(shown(begin({Value(), Value(), Value(c.enabled)})), "0");

  ASSERT_FALSE(snap->shots.empty());
  const SnapshotTerminal::Shot& s = snap->shots.front();
  const std::vector<std::string> window = expectedWindow(c.enabled);
  const unsigned char winAttr = console::pairAttribute(c.colour);
  for (int r = 0; r < 9; ++r) {
    // The last column is included: 15 to 65 is 51 cells, a whole window row.
    EXPECT_EQ(s.text(4 + r + c.y, 15 + c.x, 65 + c.x), window[r]) << "row " << r;
    for (int k = 0; k < 51; ++k) {
      const int col = 15 + c.x + k;
      unsigned char want = winAttr;
      // The column test keeps the X of the title, on row 0 at column 29, from being taken for a
      // mark.
      if (window[r][k] == 'X' && k == 11) want = console::pairAttribute("R+/B");
      // The first prompt is expected lit in every case, even where "24" disables it and the layout
      // sets NSAIDA=3.
      if (r == 2 && k >= 13 && k < 35) want = console::pairAttribute("GR+/R");  // the lit prompt
      EXPECT_EQ(s.at(4 + r + c.y, col).attr, want) << "row " << r << " col " << col;
    }
  }
  // The drop shadow: right of the window and under it, two columns in.
  const unsigned char under = s.at(13 + c.y, 17 + c.x).attr;
  // The cell lies just below the window, whose last row is 12 + y, so LSOMBRA=.F. must leave it at
  // the plain 0x07.
  EXPECT_EQ(under, c.shadow ? shadowAttribute(0x07) : 0x07);
  // Everything is put back.
  EXPECT_EQ(con().save(), before);
}

// 2 MiB of comment lines; the last line moves the dialog.
const std::string kLongLayout = [] {
  std::string file;
  while (file.size() < (2u << 20)) file += "; comentario sem chave\r\n";
  // No line end follows the last key, so it must be read at the end of the file too; its 3 and -2
  // are the offsets layout_2MiB expects.
  return file + "NMOVY=3\r\nNMOVX=-2";
}();

// In layout43x132 nmovx is given three times, in mixed case and with spaces; the last, "4x",
// counts as 4. NMOVY is not given, so the row offset stays the 11 of s43x132.
INSTANTIATE_TEST_SUITE_P(
    Screens, DialogScreen,
    ::testing::Values(ScreenCase{"s25x80", 25, 80, nullptr, "12345", 0, 0, "W/N", true},
                      ScreenCase{"s43x132", 43, 132, nullptr, "134", 11, 33, "W/N", true},
                      ScreenCase{"s50x80", 50, 80, nullptr, "1234", 12, 0, "W/N", true},
                      ScreenCase{"layout25x80", 25, 80, "NMOVY=2\r\nLSOMBRA=.F.\r\nCCORJ=W+/B\r\nNSAIDA=3\r\n", "24",
                                 2, 0, "W+/B", false},
                      ScreenCase{"layout43x132", 43, 132, "  nmovx = 5\nNMOVX=x\nnmovx=4x\n", "12345", 11, 4, "W/N",
                                 true},
                      ScreenCase{"layout_2MiB", 25, 80, kLongLayout.c_str(), "12345", 3, -2, "W/N", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Dialog, DisabledChoiceShowsForASecondThenTheMenuComesBackOnIt) {
  con().setColour("W/N,GR+/R");
  term->pushKey('2');
  term->pushKey(key::Esc, 2.0);  // after the one-second wait has run out
  EXPECT_EQ(shown(begin({Value(), Value(), Value("134")})), "0");
  // Shot 0 is the first menu, shot 1 the notice drawn over prompt 2, shot 2 the menu after the
  // wait.
  ASSERT_GE(snap->shots.size(), 3u);
  const SnapshotTerminal::Shot& wait = snap->shots[1];
  EXPECT_EQ(wait.text(7, 28, 49), "  OPCAO DESABILITADA  ");
  EXPECT_EQ(wait.at(7, 30).attr, console::pairAttribute("R/W"));
  const SnapshotTerminal::Shot& again = snap->shots[2];
  EXPECT_EQ(again.text(7, 28, 49), kPrompts[1]);
  EXPECT_EQ(again.at(7, 30).attr, console::pairAttribute("GR+/R"));  // on the disabled prompt
  EXPECT_EQ(again.at(6, 30).attr, console::pairAttribute("W/N"));
}

TEST_F(Dialog, EscWhileADisabledChoiceShowsCancels) {
  term->pushKey('5');
  // Half a second falls inside the one-second wait, so this Esc meets the notice and not a menu;
  // hence two shots, menu and notice.
  term->pushKey(key::Esc, 0.5);
  EXPECT_EQ(shown(begin({Value(), Value(), Value("1234")})), "0");
  EXPECT_EQ(snap->shots.size(), 2u);  // no menu after it
  EXPECT_EQ(var("NSAIDA"), "0");
}

// The 0 wins although 1 is offered as well. No key is queued, since no menu may come up to read
// one.
TEST_F(Dialog, OptionsWithZeroCancelAtOnce) {
  EXPECT_EQ(shown(begin({Value(), Value(), Value("01")})), "0");
  EXPECT_TRUE(snap->shots.empty());
}

TEST_F(Dialog, CopiesPromptShowsTwoDigitsOrStars) {
  // '-' opens the copies entry, 3 and Enter set the count, and Esc leaves the menu that comes back
  // in shot 3.
  term->pushKeys({'-', '3', key::Enter, key::Esc});
  EXPECT_EQ(shown(begin({})), "0");
  ASSERT_GE(snap->shots.size(), 4u);
  EXPECT_EQ(snap->shots[0].text(10, 28, 49), " -> C\xA2PIAS ( 01 )     ");
  EXPECT_EQ(snap->shots[3].text(10, 28, 49), " -> C\xA2PIAS ( 03 )     ");
  EXPECT_EQ(snap->shots[3].at(6, 30).attr, snap->shots[0].at(6, 30).attr);  // back on the first prompt
  EXPECT_EQ(var("NCOPIAS"), "3");

  // Emptied so that shot 0 below belongs to the second call.
  snap->shots.clear();
  term->pushKey(key::Esc);
  // The eighth argument is the number of copies; 100 does not fit the two digits and shows as
  // stars.
  begin({Value(), Value(), Value(), Value(), Value(), Value(), Value(), Value(100)});
  EXPECT_EQ(snap->shots.at(0).text(10, 28, 49), " -> C\xA2PIAS ( ** )     ");
}

TEST_F(Dialog, EscInTheCopiesEntryKeepsTheCountAndTheMenu) {
  // The first Esc drops the typed 7 and closes just the entry, so the '1' still reaches the menu
  // and picks the screen.
  term->pushKeys({'-', '7', key::Esc, '1'});
  EXPECT_EQ(shown(begin({})), "1");
  EXPECT_EQ(var("NCOPIAS"), "1");
}

TEST_F(Dialog, FixedDestinationTextsAndNoMenu) {
  const char* texts[] = {"VISUALIZACAO NA TELA", "IMPRIMINDO NA IMPRESSORA PADRAO", "IMPRIMINDO EM OUTRA IMPRESSORA"};
  for (int d = 1; d <= 3; ++d) {
    // Without this, a text left from the previous destination could satisfy or spoil the checks of
    // this one.
    snap->frames.clear();
    // Options "0" would cancel a menu; with the destination given beforehand they are expected to
    // have no effect.
    EXPECT_EQ(shown(begin({Value(d), Value(), Value("0")})), std::to_string(d));
    EXPECT_TRUE(snap->anyFrameHas(texts[d - 1])) << d;
    EXPECT_FALSE(snap->anyFrameHas("AGUARDE!")) << d;
    end();
  }
  EXPECT_TRUE(snap->shots.empty());
  // Outside 1 to 4: no text, no wait box, and the number comes back.
  snap->frames.clear();
  EXPECT_EQ(shown(begin({Value(7)})), "7");
  EXPECT_FALSE(snap->anyFrameHas("IMPRIMINDO"));
  EXPECT_FALSE(snap->anyFrameHas("AGUARDE!"));
}

TEST_F(Dialog, MenuChoiceShowsTheWaitBoxAndLeavesItsColour) {
  term->pushKey('2');
  EXPECT_EQ(shown(begin({})), "2");
  bool seen = false;
  // Every frame is searched, as the box may be drawn at any point of the call.
  for (const auto& f : snap->frames)
    if (f.text(15, 25, 53) == "AGUARDE! Gerando relat\xA2rio...") {
      seen = true;
      EXPECT_EQ(f.at(15, 25).attr, console::pairAttribute("GR+/R"));
      EXPECT_EQ(f.at(14, 15).ch, 0xDA);
    }
  EXPECT_TRUE(seen);
  EXPECT_EQ(console::pairAttribute(con().colours().pair(console::Standard)), console::pairAttribute("GR+/R"));
}

struct NameCase {
  const char* name;
  // Typed after the '4' that opens the name entry, through to the answer to the format question.
  std::vector<int> keys;
  const char* file;
  bool asked;  // the format question came
};

class FileName : public testing::DialogTest, public ::testing::WithParamInterface<NameCase> {};

constexpr int Del = 7;

TEST_P(FileName, TheNameEntryAndTheFormatQuestion) {
  const NameCase& c = GetParam();
  term->pushKey('4');
  for (int k : c.keys) term->pushKey(k);
  EXPECT_EQ(shown(begin({})), "4");
  EXPECT_EQ(var("NOMEXXX"), std::string("\"") + c.file + "\"");
  EXPECT_TRUE(fs::isFile(c.file));
  // Guards shot 1, the name entry, which must start out with the default name.
  ASSERT_GE(snap->shots.size(), 2u);
  EXPECT_EQ(snap->shots[1].text(9, 52, 59), "ARQUIVO1");
  bool asked = false, insisted = false;
  for (const auto& s : snap->shots) {
    asked = asked || s.contains("Salvar em que formato?");
    insisted = insisted || s.contains("Voc\x88 deve escolher uma op\x87\xC6o!");
  }
  EXPECT_EQ(asked, c.asked);
  // The reminder to choose a format may appear just where Esc was pressed at the question.
  EXPECT_EQ(insisted, std::string_view(c.name) == "escape_the_question");
  end();
  EXPECT_TRUE(fs::isFile(c.file));
  EXPECT_TRUE(calls.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Names, FileName,
    ::testing::Values(
        NameCase{"typed_then_txt", {'R', 'E', 'L', Del, Del, Del, Del, Del, key::Enter, key::Right, key::Enter},
                 "REL.TXT", true},
        NameCase{"typed_with_dot", {'R', 'E', 'L', '.', 'T', 'X', 'T', Del, key::Enter}, "REL.TXT", false},
        NameCase{"escape_keeps_default", {key::Esc, key::Enter}, "ARQUIVO1.TTM", true},
        NameCase{"escape_the_question",
                 {key::Esc, key::Esc, key::Enter, key::Right, key::Right, key::Enter},
                 "ARQUIVO1.XLS", true},
        NameCase{"cleared_to_blanks", {Del, Del, Del, Del, Del, Del, Del, Del, key::Enter, key::Enter}, ".TTM",
                 true}),
    [](const auto& info) { return std::string(info.param.name); });


using Layout = testing::DialogTest;

TEST_F(Layout, OffsetsFarOffTheScreenDrawNothingAndStillWork) {
  // Values beyond the range of int, and nan, which is no number at all: the choice must still work
  // and the screen must be restored.
  for (const char* file : {"NMOVX=99999999999999\nNMOVY=-1e300\n", "NMOVY=nan\nNMOVX=-99999999999\n"}) {
    write("LAYOUT.CFG", file);
    const std::string before = con().save();
    term->pushKey('1');
    EXPECT_EQ(testing::shown(begin({})), "1") << file;
    EXPECT_EQ(con().save(), before);
    end();
  }
}

}  // namespace
}  // namespace tavro::dialog
