#include "dialog/layout_file.h"

#include <gtest/gtest.h>

namespace tavro::dialog {
namespace {

std::string show(const std::optional<Value>& v) {
  if (!v) return "-";
  if (v->isLogical()) return v->asBool() ? ".T." : ".F.";
  return "'" + v->asText() + "'";
}

std::string show(const Layout& l) {
  return show(l.movx) + " " + show(l.movy) + " " + show(l.colour) + " " + show(l.shadow);
}

TEST(LayoutFile, KeysValuesAndTheLastLineWins) {
  struct Case {
    std::string file;
    const char* layout;  // NMOVX NMOVY CCORJ LSOMBRA
  } cases[] = {
      {"", "- - - -"},
      {"NMOVY=2\r\nLSOMBRA=.F.\r\n", "- '2' - .F."},
      {"  nMovX = 7 \nCCORJ=W+/B\nCCORJ=GR+/B\n", "' 7' - 'GR+/B' -"},
      {"LSOMBRA=.T.junk\nNSAIDA=3\n=5\nno equals sign\nNMOVY", "- - - .T."},
      {"LSOMBRA=.t.\n", "- - - '.t.'"},  // upper case only
      {"CCORJ=a=b\n", "- - 'a=b' -"},    // the value is after the first "="
      {"NMOVX=1\nNMOVX=\n", "'' - - -"},
      // An 80-character line goes on as a line of its own.
      {std::string(79, 'x') + "NMOVY=9\n", "- '9' - -"},
  };
  for (const Case& c : cases) EXPECT_EQ(show(parseLayout(c.file)), c.layout) << c.file;
}

TEST(LayoutFile, OffsetsAreLeadingNumbers) {
  EXPECT_EQ(layoutNumber(Value(" 12.5xyz")), 12.5);
  EXPECT_EQ(layoutNumber(Value("abc")), 0);
  EXPECT_EQ(layoutNumber(Value(true)), 0);
}

}  // namespace
}  // namespace tavro::dialog
