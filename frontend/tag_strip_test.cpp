/*
 * Checks the strip of single fields first, then the whole path of a report: import into the
 * scratch table, strip, copy written out and moved into place. The whole-report tests run in the
 * fixture's temporary folder and compare its listing, which shows that scratch and half-written
 * files are gone. Where a test calls count or writeCopy, a successful load comes first.
 */
#include "frontend/tag_strip.h"

#include <gtest/gtest.h>

#include "frontend/testing/fixture.h"

namespace tavro::frontend {
namespace {

// The BOX and LINE row shows the function tag rule: both copies of the first tag go, the different
// second one stays. Unknown, lower-case and unclosed tags are kept as text.
TEST(StripField, RemovesTagsAsTheTableGivesThem) {
  struct Case {
    const char* field;
    const char* stripped;
  } cases[] = {
      {"plain text", "plain text"},
      {"x[SOB]2[\\SOB]", "x\xFD"},
      {"[SOB]1[\\SOB][SOB]3[\\SOB]", "\xFB\xFC"},
      {"a[SOB]b[SUB]c[\\SUB]", "abc"},
      {"[b]lower stays[B]", "[b]lower stays"},
      {"[10CPI][B]Total[\\B] [R]9,99", "Total 9,99"},
      {"[COLOR:GR+]x[COLOR:GR]", "x"},
      {"\x1B\x0F" "cond\x12", "cond"},
      {"a\\par b", "ab"},
      {"[*BOX(1,2,3,4)]a[*BOX(1,2,3,4)]b[*LINE(1,1,2,2)]", "ab[*LINE(1,1,2,2)]"},
      {"[*BOX(1,2\r)]x\r", "x"},
      {"[*BOX(1,2", "[*BOX(1,2"},
      {"[UNKNOWN] [*] x", "[UNKNOWN]  x"},
  };
  for (const Case& c : cases) EXPECT_EQ(stripField(c.field), c.stripped) << c.field;
}

class StrippedReportTest : public testing::FrontendTest {};

TEST_F(StrippedReportTest, LinesBecomeFixedWidthRecordsOfTheStrippedCopy) {
  // The tag counts towards the 500 imported characters, so "[B]" and 497 x come in and the last
  // 100 x are lost.
  const std::string longLine = "[B]" + std::string(597, 'x');  // 600 characters
  // Gives five records: a lone CR ends a line as CR LF does, the empty line keeps its record, and
  // the last text needs no line end.
  write("rel.ttm", longLine + "\r\n" + "over\rprint\r\n" + "\r\n" + "[C]end\x1A");
  StrippedReport stripped;
  std::vector<std::pair<long, long>> progress;
  ASSERT_TRUE(stripped.load("rel.ttm", "", [&](long r, long n) { progress.push_back({r, n}); }).ok());
  EXPECT_EQ(stripped.count(), 5);
  EXPECT_EQ(progress, (std::vector<std::pair<long, long>>{{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}}));
  // The target may be the loaded report, since the copy is made from the scratch table.
  ASSERT_TRUE(stripped.writeCopy("rel.ttm").ok());

  auto line = [](std::string text) {
    text.resize(500, ' ');
    return text + "\r\n";
  };
  // The first 500 characters are imported; each field is stripped and padded alone.
  EXPECT_EQ(read("rel.ttm"), line(std::string(247, 'x') + "   " + std::string(250, 'x')) + line("over") + line("print") + line("") + line("end") + "\x1A");
}

TEST_F(StrippedReportTest, EmptyReportGivesOnlyTheEndMark) {
  write("rel.ttm", "");
  StrippedReport stripped;
  ASSERT_TRUE(stripped.load("rel.ttm", "").ok());
  EXPECT_EQ(stripped.count(), 0);
  ASSERT_TRUE(stripped.writeCopy("out.txt").ok());
  EXPECT_EQ(read("out.txt"), "\x1A");
}

TEST_F(StrippedReportTest, ScratchTableLivesInThePrefixOnlyWhileLoaded) {
  std::filesystem::create_directory("tmp");
  write("rel.ttm", "a\r\n");
  {
    // The inner block ends the object's life, and the scratch file with it, before the folder is
    // counted again.
    StrippedReport stripped;
    ASSERT_TRUE(stripped.load("rel.ttm", "tmp\\").ok());
    EXPECT_EQ(workAreas().alias(), "TXT");
    EXPECT_TRUE(listing().find("rel.ttm") != std::string::npos);  // the report is left alone
    ASSERT_EQ(std::distance(std::filesystem::directory_iterator("tmp"), {}), 1);
    EXPECT_TRUE(std::filesystem::directory_iterator("tmp")->path().filename().string().starts_with("TELA"));
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("tmp"), {}), 0);
  EXPECT_EQ(listing(), "rel.ttm\ntmp\n");
}

TEST_F(StrippedReportTest, MissingOrOddReportFailsAndLeavesNothing) {
  std::filesystem::create_directory("folder");
  for (const char* name : {"missing.ttm", "folder"}) {
    StrippedReport stripped;
    Status status = stripped.load(name, "");
    EXPECT_FALSE(status.ok()) << name;
    EXPECT_NE(status.error().code, 0) << name;
  }
  EXPECT_EQ(listing(), "folder\n");
}

TEST_F(StrippedReportTest, FailedWriteLeavesTheTargetAsItWas) {
  write("rel.ttm", "[B]a\r\n");
  // A folder under the target's name makes the replacement fail after a good load.
  std::filesystem::create_directory("OUT.TXT");
  StrippedReport stripped;
  ASSERT_TRUE(stripped.load("rel.ttm", "").ok());
  EXPECT_FALSE(stripped.writeCopy("OUT.TXT").ok());
  EXPECT_TRUE(std::filesystem::is_directory("OUT.TXT"));
  EXPECT_EQ(read("rel.ttm"), "[B]a\r\n");
  EXPECT_EQ(listing().find(".tavro"), std::string::npos);
}

}  // namespace
}  // namespace tavro::frontend
