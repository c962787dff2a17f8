#include "engine/preparation/report_preparation.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include <fstream>
#include <sstream>

#include "platform/fs/file.h"
#include "platform/fs/testing/read_fault.h"

namespace tavro::engine {
namespace {

const TagTable& tags() {
  static const TagTable t = TagTable::build("255");
  return t;
}

TEST(ReportLines, MarksBareCrsAndKeepsTheUnterminatedLastLine) {
  const struct {
    std::string report;
    std::string written;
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
    const std::string config = readReportLines(in, out);
    EXPECT_TRUE(out.good());
    EXPECT_EQ(out.str(), c.written) << c.report;
    EXPECT_EQ(config, c.config) << c.report;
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

class PreparationFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/engine-prep-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return dir_ / name;
  }
  static std::string read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path dir_;
};

// Both passes through scratch files that stay open, as the job uses them.
struct Scratch {
  fs::File col1, cols;
  Scratch(const std::filesystem::path& dir) {
    EXPECT_TRUE(col1.createExclusive((dir / "COL1.TTM").string()));
    EXPECT_TRUE(cols.createExclusive((dir / "COLS.TTM").string()));
  }
};

TEST_F(PreparationFiles, BothPassesTurnAPositionedReportIntoMergedLines) {
  const std::string bytes = "[B]Nome do cliente\r" + std::string(15, ' ') + "X\r\n\f\rP2\r\nTAVRO.CFG[1COPIAS]";
  const auto report = write("REL.TTM", bytes);
  Scratch scratch(dir_);
  const Outcome<std::string> r = readReportFile(report.string(), scratch.col1);
  ASSERT_TRUE(r) << r.error().message();
  EXPECT_EQ(r.value(), "TAVRO.CFG[1COPIAS]");
  ASSERT_TRUE(mergeFile(scratch.col1, scratch.cols, tags()));
  EXPECT_EQ(read(dir_ / "COLS.TTM"), "[B]Nome do clienteX\r\n\f\x1DP2\r\nTAVRO.CFG[1COPIAS]\r\n");
  EXPECT_EQ(read(report), bytes);  // the report itself is untouched
}

// Lines longer than the pieces the passes hold stream through with the same result as
// short ones would give.
TEST(LongLines, StreamThroughBothPassesUnchanged) {
  const std::string longBlanks(200 * 1024, ' ');
  const std::string longText(200 * 1024, 'x');
  const struct {
    std::string line;  // one CR LF-ended line of pass 1's output
  } cases[] = {
      {"[B]ab\x1D" + longBlanks + "X"},           // the blanks after the mark run past a piece
      {"[B]ab\x1D   " + longText},                // the text after the merge is long
      {longText + "\x1D   [B]x"},                 // the mark lies beyond the first piece
      {"ab\x1D" + longBlanks + "[B]"},            // no tag in front of the mark
      {std::string(64 * 1024 - 3, 'y') + "[B]"},  // a piece ends right at the line's bracket
      {std::string(64 * 1024, 'z') + "\rq"},      // a lone CR just after a piece
  };
  for (const auto& c : cases) {
    std::istringstream in(c.line + "\r\n");
    std::ostringstream out;
    ASSERT_TRUE(mergeLines(in, out, tags()));
    EXPECT_TRUE(out.str() == mergeLine(c.line, tags()) + "\r\n") << c.line.substr(0, 40);
  }
  // Pass 1 on a long unterminated last line: written, its start kept for the reader.
  std::istringstream in("A\r\n" + longText);
  std::ostringstream out;
  const std::string config = readReportLines(in, out);
  EXPECT_EQ(out.str(), "A\r\n" + longText + "\r\n");
  EXPECT_EQ(config.size(), kConfigTextLimit);
}

TEST_F(PreparationFiles, AReportThatCannotBeReadFailsNamingIt) {
  std::filesystem::create_directory(dir_ / "folder");
  write("REL.TTM", "A\r\nB\r\n" + std::string(100000, 'c') + "\r\nD\r\n");
  const struct {
    std::filesystem::path report;
    std::uint64_t failAfter;  // bytes read before the fault; 0: none injected
    int error;
  } cases[] = {
      {dir_ / "missing.ttm", 0, ENOENT},
      {dir_ / "folder", 0, EISDIR},
      {dir_ / "REL.TTM", 70000, EIO},  // part-way, inside the long line
  };
  for (const auto& c : cases) {
    if (c.failAfter) fs::injectReadFault(c.report.filename().string(), c.failAfter, c.error);
    Scratch scratch(dir_);
    const Outcome<std::string> r = readReportFile(c.report.string(), scratch.col1);
    fs::injectReadFault("", 0, 0);
    ASSERT_FALSE(r) << c.report;
    EXPECT_EQ(r.error().code, c.error) << c.report;
    EXPECT_EQ(r.error().path, c.report.string());
    std::filesystem::remove(dir_ / "COL1.TTM");
    std::filesystem::remove(dir_ / "COLS.TTM");
  }
}

TEST_F(PreparationFiles, AnOutputThatCannotBeWrittenIsReported) {
  const auto report = write("REL.TTM", "A\r\n");
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  fs::File full, in;
  ASSERT_TRUE(full.openReadWrite("/dev/full"));
  const Outcome<std::string> r = readReportFile(report.string(), full);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().code, ENOSPC);
  EXPECT_EQ(r.error().path, "/dev/full");
  ASSERT_TRUE(in.openRead(report.string()));
  EXPECT_EQ(mergeFile(in, full, tags()).error().code, ENOSPC);
}

}  // namespace
}  // namespace tavro::engine
