/*
 * Prints small reports through the whole line loop and checks the marks a recorder took from the
 * surface: text, position, font and page. The fixture's print runs the lines with an optional
 * configuration string and returns the text marks, while page starts stay in the recorder.
 * Expected positions are in device units at 600 per inch, so the default body font is 60 wide (10
 * per inch) and a row is 100 high (6 per inch).
 */
#include "engine/job/windows_job.h"

#include <gmock/gmock.h>

#include "engine/job/testing/job_fixture.h"

namespace tavro::engine {
namespace {

using printing::Mark;
using ::testing::ElementsAre;

class WindowsJobTest : public testing::JobTest {
 protected:
  // The text marks of the printed lines.
  std::vector<Mark> print(const std::vector<std::string>& lines, const std::string& config = "") {
    printLines(lines, config);
    s = surface.get();
    // Read after the run, so it includes whatever margin the configuration set.
    right = s->RightMargin();
    return recorder->texts();
  }
  std::vector<std::string> texts(const std::vector<Mark>& marks) {
    std::vector<std::string> out;
    for (const auto& m : marks) out.push_back(m.text);
    return out;
  }
  // Counts page starts, not text, so a page that holds only empty segments counts too.
  int pages() const {
    int n = 0;
    for (const auto& m : recorder->marks) n += m.kind == Mark::Kind::PageStart;
    return n;
  }
  printing::PrintSurface* s = nullptr;
  int right = 0;
};

// The margin takes two rows and the record's own advance a third, which is why the text stands at
// 300 and not at 200.
TEST_F(WindowsJobTest, FirstLineStandsBelowTheTopMarginLines) {
  auto marks = print({"Hello"}, "TAVRO.CFG[2,0,0,0MARGEM]");
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].text, "Hello");
  EXPECT_EQ(marks[0].x, 0);
  EXPECT_EQ(marks[0].y, 3 * 100);  // (NCAB + 1) line heights below the top margin
  EXPECT_EQ(recorder->title, "REL.TTM");
}

// Empty segments leave no text mark, so the tags at the start and end of "[FS]x[\\FS]" add nothing
// to the expected list.
TEST_F(WindowsJobTest, TagsSplitALineIntoSegments) {
  struct Case {
    std::string line;
    std::vector<std::string> segments;
  } cases[] = {
      {"ab[B]cd[\\B]ef", {"ab", "cd", "ef"}},
      {"Total [x] 100", {"Total ", " 100"}},              // an unknown bracket is dropped
      {"a [x] b [B]c", {"a ", " b [B]c"}},                // and the rest is plain text
      {"[FS]x[\\FS]", {"x"}},
      {"x\x1D[B]y\x1D", {"x", "y"}},                      // bare-CR marks never print
      {"x[B", {"x"}},  // unterminated: runs through the field's blanks, matches nothing
  };
  for (const auto& c : cases) {
    // Each case gets a fresh fixture by hand. The framework has already called SetUp once and
    // calls TearDown again at the end, so the fixture has to bear repeated calls.
    SetUp();
    EXPECT_EQ(texts(print({c.line})), c.segments) << c.line;
    TearDown();
  }
}

// Weight 800 is bold and 400 regular. An italic tag closes a bold one only when no other bracket
// stands between them, so the [10CPI] case stays at 800.
TEST_F(WindowsJobTest, StylesFollowTheirTagsAndCloseEachOther) {
  struct Case {
    std::string line;
    int weight;  // of the last segment
    bool italic;
  } cases[] = {
      {"[B]x[I]y", 400, true},         // the italic closes the bold
      {"[B]x[\\B][I]y", 400, true},
      {"[B]x[10CPI][I]y", 800, true},  // any other bracket in between keeps it
      {"[b]x[I]y", 800, true},         // lower case takes no part
      {"ab[B]cd[\\B]ef", 400, false},
  };
  for (const auto& c : cases) {
    SetUp();
    auto marks = print({c.line});
    ASSERT_FALSE(marks.empty());
    EXPECT_EQ(marks.back().weight, c.weight) << c.line;
    EXPECT_EQ(marks.back().italic, c.italic) << c.line;
    TearDown();
  }
  // This SetUp has no TearDown of its own; the framework's final one closes it.
  SetUp();
  auto marks = print({"x[B]", "[I]y"});  // across lines too
  EXPECT_EQ(marks.back().weight, 400);
  EXPECT_TRUE(marks.back().italic);
}

// A tag takes no room: each segment starts exactly where the one before it ended.
TEST_F(WindowsJobTest, SegmentsFollowEachOtherOnOneRow) {
  auto marks = print({"ab[B]cd[\\B]ef"});
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(marks[1].x, marks[0].x2);
  EXPECT_EQ(marks[2].x, marks[1].x2);
  EXPECT_EQ(marks[0].y, marks[2].y);
}

TEST_F(WindowsJobTest, AlignmentHoldsUntilChanged) {
  auto marks = print({"[R]Total", "next", "[C]mid", "[L]left"});
  ASSERT_EQ(texts(marks), (std::vector<std::string>{"Total", "next", "mid", "left"}));
  EXPECT_EQ(marks[0].x2, right);
  EXPECT_EQ(marks[1].x2, right);
  // The mark's own width is taken from the right margin and the rest halved: with a margin of 4960
  // and a width of 180, x is 2390.
  EXPECT_EQ(marks[2].x, (right - (marks[2].x2 - marks[2].x)) / 2);
  // An empty text centred has width 0, which leaves the position at half the right margin. The
  // left-aligned text then goes on from there instead of returning to the left edge.
  EXPECT_EQ(marks[3].x, right / 2) << "the empty segment before [L] was still centred";
}

TEST_F(WindowsJobTest, PitchSpacingColourAndFaceTags) {
  auto marks = print({"[17CPI]a", "[LS8]b", "c", "[COLOR:GR+]d[COLOR:GR]e", "[ARIAL]f", "[WINGDINGS]g"});
  ASSERT_EQ(texts(marks), (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g"}));
  // Integer division: 600 / 17 is 35. The same width is expected at marks[4], since neither
  // spacing nor colour tags touch the pitch.
  EXPECT_EQ(marks[0].charWidth, 600 / 17);
  EXPECT_EQ(marks[0].charset, 255);
  // Measured from b to c because b's own row was already reached when its [LS8] ran; the new
  // height of 75 shows at the next advance.
  EXPECT_EQ(marks[2].y - marks[1].y, 600 / 8);  // eight lines per inch from the tag on
  EXPECT_EQ(marks[3].colour, 65535u);
  EXPECT_EQ(marks[4].colour, 34181u);
  EXPECT_EQ(marks[4].charWidth, 600 / 17);
  EXPECT_EQ(marks[5].askedFace, "ARIAL");
  EXPECT_EQ(marks[5].charset, 255);
  EXPECT_EQ(marks[6].charset, 2);
}

// Widths are 600 divided by the pitch, cut to a whole number: 5 gives 120, 12 gives 50, 17 gives
// 35. The other columns stay at their defaults, which shows that a tag changes nothing beyond its
// own effect.
TEST_F(WindowsJobTest, WhatTheShippedRowsDoToTheText) {
  // Each line: a tag of the shipped table, then "x"; what the x is drawn with.
  struct Case {
    const char* line;
    int charWidth, weight;
    bool italic, underline;
    const char* face;
    int charset;
  } cases[] = {
      {"[5CPI]x", 120, 400, false, false, "Liberation Mono", 255},
      {"[6CPI]x", 100, 400, false, false, "Liberation Mono", 255},
      {"[17CPI]x", 35, 400, false, false, "Liberation Mono", 255},
      {"[12CPI]x", 50, 400, false, false, "Liberation Mono", 255},
      {"[B]x", 60, 800, false, false, "Liberation Mono", 255},
      {"[B][\\B]x", 60, 400, false, false, "Liberation Mono", 255},
      {"[I]x", 60, 400, true, false, "Liberation Mono", 255},
      {"[U]x", 60, 400, false, true, "Liberation Mono", 255},
      {"[BIU]x", 60, 800, true, true, "Liberation Mono", 255},
      {"[BIU][\\BIU]x", 60, 400, false, false, "Liberation Mono", 255},
      {"[TIMES]x", 60, 400, false, false, "Liberation Serif", 255},
      {"[ARIAL]x", 60, 400, false, false, "Liberation Sans", 255},
      {"[WEBDINGS]x", 60, 400, false, false, "", 2},
      {"[\\FS]x", 60, 400, false, false, "Liberation Mono", 255},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    auto marks = print({c.line});
    ASSERT_EQ(texts(marks), (std::vector<std::string>{"x"}));
    const Mark& m = marks[0];
    EXPECT_EQ(m.charWidth, c.charWidth);
    EXPECT_EQ(m.weight, c.weight);
    EXPECT_EQ(m.italic, c.italic);
    EXPECT_EQ(m.underline, c.underline);
    // An empty expected face is not compared, so [WEBDINGS] is recognised by its character set
    // alone.
    if (*c.face) {
      EXPECT_EQ(m.face, c.face);
    }
    EXPECT_EQ(m.charset, c.charset);
  }
  // Line spacing rows: the next line stands 1/n inch lower.
  for (int n = 4; n <= 9; ++n) {
    // The division drops the remainder, so 7 lines per inch stand 85 units apart.
    auto marks = print({"[LS" + std::to_string(n) + "]a", "b"});
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[1].y - marks[0].y, 600 / n) << n;
  }
}

// A record's field holds 254 characters and its continuation 250. In the case with 9 a's, the form
// feed and 244 b's complete the field; the next page then takes the 244 b's and 6 of the 46 C's,
// 250 in all. String literals are split after \x0C because a hex escape would swallow following
// letters such as "def".
TEST_F(WindowsJobTest, FormFeedCases) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::vector<std::string> texts;
    std::vector<int> pages;
  } cases[] = {
      {"text after it begins the next page", {"abc\x0C" "def"}, {"abc", "def"}, {1, 2}},
      {"CRs after it are dropped", {"abc\x0C\r\rdef\r"}, {"abc", "def"}, {1, 2}},
      {"at the start: an empty first sheet", {"\x0C" "abc"}, {"abc"}, {2}},
      {"between style tags", {"[B]\x0C[\\B]abc"}, {"abc"}, {2}},
      {"two in a line", {"a\x0C" "b\x0C" "c"}, {"a", "b", "c"}, {1, 2, 3}},
      {"the rest of the field and the continuation half fill the continuation field",
       {std::string(9, 'a') + "\x0C" + std::string(244, 'b') + std::string(46, 'C')},
       {std::string(9, 'a'), std::string(244, 'b') + std::string(6, 'C')}, {1, 2}},
      {"one in the continuation half of a row that goes on stays on the row",
       {std::string(254, 'A') + std::string(20, 'B') + "\x0C" + std::string(10, 'C'), "d"},
       {std::string(254, 'A') + std::string(20, 'B') + "\x0C" + std::string(10, 'C'), "d"}, {1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    printLines(c.lines);
    std::vector<std::string> got;
    std::vector<int> pagesOf;
    for (const auto& m : recorder->marks)
      if (m.kind == Mark::Kind::Text) got.push_back(m.text), pagesOf.push_back(m.page);
    EXPECT_EQ(got, c.texts);
    EXPECT_EQ(pagesOf, c.pages);
    // The last text must lie on the last page started, so no trailing blank page may appear.
    EXPECT_EQ(pages(), c.pages.back());
  }
}

// The raised text is half of 12 points and 5 units higher; the closing tag has to restore both.
TEST_F(WindowsJobTest, SuperscriptRaisesAndHalves) {
  auto marks = print({"a[SOB]2[\\SOB]b"});
  ASSERT_EQ(texts(marks), (std::vector<std::string>{"a", "2", "b"}));
  EXPECT_EQ(marks[1].y, marks[0].y - 5);
  EXPECT_EQ(marks[1].points, 6);
  EXPECT_EQ(marks[2].y, marks[0].y);
  EXPECT_EQ(marks[2].points, 12);
}

TEST_F(WindowsJobTest, FormFeedsAndFullPagesEndPages) {
  auto marks = print({"abc\x0C" "def", "ghi"}, "TAVRO.CFG[1,0,0,0MARGEM]");
  ASSERT_EQ(texts(marks), (std::vector<std::string>{"abc", "def", "ghi"}));
  EXPECT_EQ(marks[0].page, 1);
  EXPECT_EQ(marks[1].page, 2);
  EXPECT_EQ(marks[1].y, 2 * 100);  // row NCAB + 1 of the new page
  EXPECT_EQ(marks[2].y, 3 * 100);

  std::string wide(300, 'A');  // a form feed in the continuation half of a long line
  // Position 280 lies past the 254 characters of the field, so this form feed falls in the
  // continuation half.
  wide[280] = '\x0C';
  marks = print({wide, "ghi"});
  ASSERT_EQ(texts(marks), (std::vector<std::string>{wide, "ghi"}));
  EXPECT_EQ(marks[1].page, 1) << "it ends no page on a row that goes on";
  wide[280] = 'A';
  // Now it lies within the field: 10 characters stay on the first page, and of the 289 after it
  // only 250 fit.
  wide[10] = '\x0C';  // the next page begins with the continuation field's 250 characters
  EXPECT_EQ(texts(print({wide})), (std::vector<std::string>{std::string(10, 'A'), std::string(250, 'A')}));

  std::vector<std::string> many(200, "x");
  // A blank record leaves no mark but uses up a row, so the first page holds one text fewer than
  // it has rows.
  many.insert(many.begin() + 5, "");
  marks = print(many);
  // The highest row number, counted from 0: a usable height of 6600 gives 66 rows and 65 here.
  const int maxRow = (s->BottomMargin() - s->TopMargin() + 1) / 100 - 1;
  int onFirst = 0;
  for (const auto& m : marks) onFirst += m.page == 1;
  EXPECT_EQ(onFirst, maxRow) << "rows 1 to MaxRow() + 1, less the blank one";
  EXPECT_EQ(marks[onFirst].y, 100);

  // The x's fill all but the last row, and the long line lands on that one. It yields three marks,
  // the A's, B and C, so the total is the number of records plus two.
  std::vector<std::string> ending(maxRow, "x");  // its last row goes on past the field
  ending.push_back(std::string(254, 'A') + "B\x0C" "C");
  marks = print(ending);
  ASSERT_EQ(marks.size(), ending.size() + 2);
  EXPECT_EQ(marks[maxRow].page, 1);
  EXPECT_EQ(marks[maxRow + 1].text, "B") << "the continuation half begins the next page as a line";
  EXPECT_EQ(marks[maxRow + 1].page, 2);
  EXPECT_EQ(marks[maxRow + 2].text, "C") << "whose form feed then ends it";
  EXPECT_EQ(marks[maxRow + 2].page, 3);
}

TEST_F(WindowsJobTest, SkipMarkerBlankRecordsAndEmptyReports) {
  auto marks = print({"[*]ignored[B]", "a", "", "b"});
  ASSERT_EQ(texts(marks), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(marks[0].y, 100) << "the skipped record makes no advance";
  EXPECT_EQ(marks[1].y, 300);
  // The [B] of the skipped record must not run either, or the a would be bold.
  EXPECT_FALSE(marks[0].weight == 800);

  // Without records no page starts and the document is abandoned, whereas a record of nothing but
  // tags still starts one.
  print({});
  EXPECT_EQ(pages(), 0);
  EXPECT_TRUE(recorder->abandoned);
  print({"[B][I]"});
  EXPECT_EQ(pages(), 1) << "empty segments are output";
}

// A bracket starting with * reaches the dispatch whole, brackets included, and prints nothing. A
// [*] inside a line is dispatched too; only at the start does it skip the record.
TEST_F(WindowsJobTest, FunctionTagsGoToTheirDispatch) {
  auto marks = print({"abc[*BOX(10,100,4940,200)]def[*]"});
  EXPECT_EQ(texts(marks), (std::vector<std::string>{"abc", "def"}));
  EXPECT_THAT(functionTags, ElementsAre("[*BOX(10,100,4940,200)]", "[*]"));
}

TEST_F(WindowsJobTest, ConfigurationShapesTheJob) {
  auto marks = print({"x"}, "TAVRO.CFG[PAISAGEM][12CPI][3,2,5,5MARGEM][2TINTA][A4][3COPIAS]");
  ASSERT_EQ(marks.size(), 1u);
  // The first mark is the page start, which carries the paper format.
  const Mark& start = recorder->marks.front();
  EXPECT_TRUE(start.format.landscape);
  EXPECT_EQ(start.format.paper, 9);
  EXPECT_EQ(marks[0].charWidth, 50);
  EXPECT_EQ(marks[0].x, 5 * 50) << "left margin: five characters of the body font";
  EXPECT_EQ(marks[0].y, 4 * 100);
  EXPECT_EQ(recorder->job.quality, -2);
  // The right margin is five body characters short of the page width: 7017 - 250 = 6767.
  EXPECT_EQ(s->RightMargin(), 7016 - 0 + 1 - 5 * 50);
}

// The huge margin is cut to just past the last row, so the first text still prints and the second
// begins page 2. Zero copies are raised to one.
TEST_F(WindowsJobTest, HugeOrZeroSettingsNeitherHangNorBreak) {
  auto marks = print({"a", "b"}, "TAVRO.CFG[99999999999999,0,0,0MARGEM][0COPIAS]");
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[1].page, 2) << "text below the page ends it at once";
  EXPECT_EQ(recorder->job.copies, 1);

  settings("", "LS0");
  // The job keeps a reference to the table, so it has to be a named object that outlives the job.
  const TagTable tags = TagTable::build("255");
  WindowsJob printing("PDF", "R", 1, jobSettings, tags, job);
  EXPECT_EQ(printing.surface().LineHeight(), 100) << "a line height below 1 keeps the one in force";
}

TEST_F(WindowsJobTest, APrinterThatCannotBeCreatedEndsTheProgram) {
  device.available = false;
  settings();
  TagTable table = TagTable::build("255");
  EXPECT_THROW(WindowsJob("GONE", "R", 1, jobSettings, table, job), ProgramExit);
  // Exactly one message shows that the job stopped at the failed creation and never went on to
  // start the document.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "N\xC6o d\xA0 para imprimir. Diminua o nome da impressora, coloque algo mais simples.");
}

}  // namespace
}  // namespace tavro::engine
