/*
 * Checks the layout reader by its results, shown as one text of four values. The first test holds
 * the rules for lines, keys and values; the second feeds the same bytes in pieces of many sizes.
 * The third goes through a real file and a read fault, and the last turns values into numbers.
 */
#include "dialog/layout_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

#include "platform/fs/testing/fixture.h"
#include "platform/fs/testing/read_fault.h"

namespace tavro::dialog {
namespace {

// The quotes tell an empty text ('') from a key that is not set (-) and make kept blanks visible.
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

TEST(LayoutFile, PiecesOfAnySizeReadAsTheWholeFile) {
  // The 158 characters are two wrapped pieces of 79, so NMOVX starts the third. The 78 blanks and
  // a CR fill one piece, so CCORJ starts the next.
  const std::string file = "NMOVY=2\r\n" + std::string(158, 'y') + "NMOVX=4\r\n" + std::string(78, ' ') +
                           "\rCCORJ=W+/B\r\r\n" + std::string(80, 'z') + "\r\nLSOMBRA=.F.";
  const std::string whole = show(parseLayout(file));
  EXPECT_EQ(whole, "'4' '2' 'W+/B\r' .F.");  // one CR goes with the LF
  for (std::size_t piece = 1; piece <= file.size(); ++piece) {
    LayoutParser parser;
    for (std::size_t at = 0; at < file.size(); at += piece) parser.feed(std::string_view(file).substr(at, piece));
    EXPECT_EQ(show(parser.finish()), whole) << "pieces of " << piece;
  }
}

// Past the first MiB the file still counts, and a line across that mark is read whole.
TEST(LayoutFile, ReadsTheWholeFile) {
  fs::testing::TempFolder folder;
  const std::size_t mark = 1 << 20;
  // The filler ends 4 bytes before the mark and an LF follows, so "NMO" lies before the mark and
  // "VY=35" after it.
  std::string file(mark - 4, ' ');
  for (std::size_t i = 79; i < file.size(); i += 80) file[i] = '\n';
  file += "\nNMOVY=35\n" + std::string(mark, ';') + "\nCCORJ=N/W";
  // The unnamed stream closes at the end of this statement, so the bytes are in the file before it
  // is read.
  std::ofstream("LAYOUT.CFG", std::ios::binary) << file;
  Outcome<Layout> read = readLayout("LAYOUT.CFG");
  ASSERT_TRUE(read);
  EXPECT_EQ(show(read.value()), "- '35' 'N/W' -");

  // The fault lies among the semicolons, after the NMOVY line: a value is already set, and still
  // the error must come back.
  fs::injectReadFault("LAYOUT.CFG", mark + 10, EIO);
  Outcome<Layout> failed = readLayout("LAYOUT.CFG");
  // Stands ahead of the ASSERT, which leaves the test at once when it fails and would skip this
  // call.
  fs::injectReadFault("", 0, 0);
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().code, EIO);
}

TEST(LayoutFile, OffsetsAreLeadingNumbers) {
  // apply() keeps a blank after the "=", so the number has to be found behind it.
  EXPECT_EQ(layoutNumber(Value(" 12.5xyz")), 12.5);
  EXPECT_EQ(layoutNumber(Value("abc")), 0);
  EXPECT_EQ(layoutNumber(Value(true)), 0);
}

}  // namespace
}  // namespace tavro::dialog
