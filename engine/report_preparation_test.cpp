/*
 * Checks both passes, first on strings in memory through tables of input and expected output, then
 * on real files in a temporary directory. The file tests chain the passes as a caller would, with
 * the output of the first as the input of the second. They also cover inputs that cannot be read
 * and outputs that cannot be written.
 */
#include "engine/report_preparation.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace tavro::engine {
namespace {

// Built on the first call and then shared by the tests that merge, which only read it.
const TagTable& tags() {
  static const TagTable t = TagTable::build("255");
  return t;
}

TEST(ReportLines, MarksBareCrsAndKeepsTheUnterminatedLastLine) {
  const struct {
    std::string report;
    std::string written;
    // One literal is split after \x1D because B is a hex digit and would otherwise become part of
    // the escape. In "x\r\r\n" only the second CR belongs to the line end, so the first is marked.
    std::string config;
  } cases[] = {
      {"A\r\nB", "A\r\nB\r\n", "B"},
      {"A\r\n", "A\r\n", ""},
      {"", "", ""},
      {"A\rB\r\n", "A\x1D" "B\r\n", ""},
      {"x\r\r\n", "x\x1D\r\n", ""},
      {"A\nB\r\n", "A\nB\r\n", ""},  // a lone LF stays in the line
      {"A\r\n \t", "A\r\n", " \t"},  // a blank last line is not written
      {"A\r\n \n\r", "A\r\n", " \n\r"},
      {"A\r\n \r", "A\r\n", " \r"},
      {"\r\n\r\n", "\r\n\r\n", ""},
      {"R\r\nTAVRO.CFG[10CPI][1COPIAS]", "R\r\nTAVRO.CFG[10CPI][1COPIAS]\r\n", "TAVRO.CFG[10CPI][1COPIAS]"},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.report);
    std::ostringstream out;
    const ReadResult r = readReportLines(in, out);
    EXPECT_TRUE(r.written);
    EXPECT_EQ(out.str(), c.written) << c.report;
    EXPECT_EQ(r.configText, c.config) << c.report;
  }
}

TEST(MergeLine, MergesTheFirstMarkThroughTheFirstBracket) {
  const struct {
    std::string line;
    std::string merged;
  } cases[] = {
      // [B]Nome do cliente at column 0, then X at column 15.
      {"[B]Nome do cliente\x1D" + std::string(15, ' ') + "X", "[B]Nome do clienteX"},
      // Only the first tag's width is discounted.
      {"[B]abcd[\\B]\x1D" + std::string(8, ' ') + "efgh", "[B]abcd[\\B]efgh"},
      {"[B]ab\x1D     X", "[B]ab   X"},
      {"[b]ab\x1D  X", "[b]abX"},             // lookup ignores letter case
      {"[B]a\x1D\n\t X", "[B]a  X"},           // LFs and tabs count as blanks
      {"[B]a\x1D b\x1D c", "[B]ab\x1D c"},     // further marks stay
      {"ab\x1D    [B]x", "ab     [B]x"},       // a bracket after the mark
      {"ab\x1D  c", "ab\x1D  c"},              // no bracket
      {"[B]ab  c", "[B]ab  c"},                // no mark
      {"[XYZ]ab\x1D   c", "[XYZ]ab\x1D   c"},  // no tag row
      {"[B ab\x1D c", "[B ab\x1D c"},          // no closing bracket
      {"ab\x1D  [B]", "ab\x1D  [B]"},          // bracket ends the line
  };
  for (const auto& c : cases) EXPECT_EQ(mergeLine(c.line, tags()), c.merged) << c.line;
}

// Gives each test a new directory of its own, so files with the same name in different tests
// cannot meet.
class PreparationFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, since mkdtemp replaces the X characters in place.
    char name[] = "/tmp/engine-prep-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path write(const std::string& name, const std::string& bytes) {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // its path is returned.
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return dir_ / name;
  }
  static std::string read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path dir_;
};

TEST_F(PreparationFiles, BothPassesTurnAPositionedReportIntoMergedLines) {
  // The second line has no bracket, so its CR comes out of both passes as a mark.
  const std::string bytes = "[B]Nome do cliente\r" + std::string(15, ' ') + "X\r\n\f\rP2\r\nTAVRO.CFG[1COPIAS]";
  const auto report = write("REL.TTM", bytes);
  const ReadResult r = readReportFile(report, dir_ / "COL1.TTM");
  ASSERT_TRUE(r.written);
  EXPECT_EQ(r.configText, "TAVRO.CFG[1COPIAS]");
  ASSERT_TRUE(mergeFile(dir_ / "COL1.TTM", dir_ / "COLS.TTM", tags()));
  EXPECT_EQ(read(dir_ / "COLS.TTM"), "[B]Nome do clienteX\r\n\f\x1DP2\r\nTAVRO.CFG[1COPIAS]\r\n");
  EXPECT_EQ(read(report), bytes);  // the report itself is untouched
}

TEST_F(PreparationFiles, AnUnreadableReportReadsAsEmpty) {
  std::filesystem::create_directory(dir_ / "folder");
  // One path does not exist and the other exists but is no regular file; both must still leave an
  // empty output behind.
  for (const auto& report : {dir_ / "missing.ttm", dir_ / "folder"}) {
    const ReadResult r = readReportFile(report, dir_ / "COL1.TTM");
    EXPECT_TRUE(r.written);
    EXPECT_EQ(r.configText, "");
    EXPECT_EQ(read(dir_ / "COL1.TTM"), "");
  }
}

// The missing folder makes the opening fail, whereas /dev/full opens normally and refuses the
// bytes when they are flushed, which tests the check after writing.
TEST_F(PreparationFiles, AnOutputThatCannotBeCreatedIsReported) {
  const auto report = write("REL.TTM", "A\r\n");
  EXPECT_FALSE(readReportFile(report, dir_ / "no" / "COL1.TTM").written);
  EXPECT_FALSE(mergeFile(report, dir_ / "no" / "COLS.TTM", tags()));
  if (std::filesystem::exists("/dev/full")) {
    EXPECT_FALSE(readReportFile(report, "/dev/full").written);
    EXPECT_FALSE(mergeFile(report, "/dev/full", tags()));
  }
}

}  // namespace
}  // namespace tavro::engine
