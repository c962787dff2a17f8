/*
 * Checks the cleaning at three levels: the order of the strip list, single lines, and whole report
 * files. The file tests compare both the report's bytes and the folder listing, so a scratch table
 * or temporary file left behind makes them fail. The failure test also counts the errors shown to
 * the user.
 */
#include "dialog/plain_text_clean.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "frontend/testing/fixture.h"

namespace tavro::dialog {
namespace {

// The indexes sit mostly at the edges of groups: 13 and 40 are the first and last escape
// sequences, 41 is "\\par " and 50 the first function tag. An entry added or lost before one of
// them shifts it.
TEST(StripList, HoldsTheNinetyThreeTextsInOrder) {
  const auto& list = stripList();
  ASSERT_EQ(list.size(), 93u);
  EXPECT_EQ(list.front(), "\\page ");
  EXPECT_EQ(list[13], "\x12");
  EXPECT_EQ(list[19], std::string("\x1E") + "0");
  EXPECT_EQ(list[40], "\x1B(s23H");
  EXPECT_EQ(list[41], "\\par ");
  EXPECT_EQ(list[50], "[*LS");
  EXPECT_EQ(list.back(), "[DUPLEXH]");
}

TEST(CleanLine, TagsGoTextBecomesUpperCaseFunctionTagsDropTheLine) {
  struct Case {
    std::string line;
    const char* cleaned;  // nullptr: dropped
  } cases[] = {
      {"[B]Total[\\B] 10", "TOTAL 10"},
      {"Deleta o registro", "DELETA O REGISTRO"},
      {"[*BMP(logo.bmp,1,1)]", nullptr},
      {"Antes [*CB(x)] depois", nullptr},
      {"[[B]*BOX(1,1,2,2)]", nullptr},  // the "[*" comes once "[B]" is gone
      {"[10CPI][COURIER]a\xA4\x87\xC6o [C]", "A\xA5\x80\xC7O"},  // upper case by the code page
      {"\x1B(s12H" "Texto\x1B" "E", "TEXTO\x1B" "E"},         // not every escape is listed
      {"\\page Fim\\par x", "FIMX"},
      {"[COLOR:GR+]Cor[COLOR:N]   ", "COR"},
      {"[I]it[\\I] [BIU]x[\\BIU] [SOB]2[\\SOB] [DUPLEXV]", "IT X 2"},
      {"   ", ""},
      {"fim\f", "FIM\f"},
  };
  for (const Case& c : cases) {
    std::optional<std::string> got = cleanLine(c.line);
    // For a line that should be kept, value_or turns an unexpected drop into a readable mismatch.
    if (!c.cleaned) EXPECT_FALSE(got) << c.line;
    else EXPECT_EQ(got.value_or("<dropped>"), c.cleaned) << c.line;
  }
}

using Cleaning = frontend::testing::FrontendTest;

TEST_F(Cleaning, RewritesTheReportAsPlainTextLines) {
  // "Deleta\f\r\r\n" gives a line and an empty one, and the lone CR parts "linha a" from "linha
  // b". The last line has 560 letters, of which 500 are kept: 300 a's and 200 b's.
  write("REL.TXT", std::string("[B]Total[\\B] 10\r\n[*BMP(x.bmp)]\r\nDeleta\f\r\r\nlinha a\rlinha b  \r\n") +
                       std::string(300, 'a') + std::string(260, 'b') + "\x1A");
  ASSERT_TRUE(cleanPlainText("REL.TXT"));
  EXPECT_EQ(read("REL.TXT"), "TOTAL 10\r\nDELETA\f\r\n\r\nLINHA A\r\nLINHA B\r\n" + std::string(300, 'A') +
                                 std::string(200, 'B'));
  EXPECT_EQ(listing(), "REL.TXT\n");  // no scratch table, no temporary file
}

TEST_F(Cleaning, NothingLeftGivesAnEmptyFile) {
  write("rel.txt", "[*FON(Arial)]\r\n[*CPI(12)]");
  ASSERT_TRUE(cleanPlainText("REL.TXT"));
  EXPECT_EQ(read("rel.txt"), "");
}

TEST_F(Cleaning, AFailureKeepsTheReportAsItWas) {
  // Two answers are scripted, one for each of the two failing calls below.
  testing::ScriptedPresenter presenter({3, 3});  // Default
  setErrorPresenter(&presenter);
  write("REL.TXT", "[B]x[\\B]\r\n");
  ::chmod("REL.TXT", 0444);
  EXPECT_FALSE(cleanPlainText("REL.TXT"));
  EXPECT_EQ(read("REL.TXT"), "[B]x[\\B]\r\n");
  EXPECT_EQ(listing(), "REL.TXT\n");
  ASSERT_EQ(presenter.shown.size(), 1u);

  EXPECT_FALSE(cleanPlainText("MISSING.TXT"));
  EXPECT_EQ(listing(), "REL.TXT\n");
  EXPECT_EQ(presenter.shown.size(), 2u);
}

}  // namespace
}  // namespace tavro::dialog
