/*
 * Checks the export's naming rule by table and the export itself on real files in the fixture's
 * folder. Most cases compare the folder listing afterwards, which shows both that the text
 * appeared and that nothing else was left behind. Failures are answered by a presenter standing in
 * for the user, whose answer is the button's number: 1 Quit, 2 Retry, 3 Default.
 */
#include "frontend/plain_text_export.h"

#include <gtest/gtest.h>

#include "frontend/testing/fixture.h"
#include "platform/fs/file.h"
#include "platform/fs/testing/read_fault.h"
#include "runtime/testing/fixture.h"

namespace tavro {
namespace {

TEST(PlainTextName, UpperCaseWithEveryTtmMadeTxt) {
  struct Case {
    const char* report;
    const char* name;
  } cases[] = {
      {"c:\\rel\\tel12.ttm", "C:\\REL\\TEL12.TXT"},
      {"c:\\rel\\tel12.txt", "C:\\REL\\TEL12.TXT"},
      {"a.ttm.ttm", "A.TXT.TXT"},
      {"rel\x87\xC6o.ttm", "REL\x80\xC7O.TXT"},
      {"noext", "NOEXT"},
  };
  for (const Case& c : cases) EXPECT_EQ(plainTextName(c.report), c.name) << c.report;
}

class ExportTest : public frontend::testing::FrontendTest {};

TEST_F(ExportTest, WritesTheTextBesideAndDeletesTheReport) {
  std::filesystem::create_directory("rel");
  write("rel/tel12.ttm", "[B]Total[\\B]\r\n");
  EXPECT_TRUE(TTM2TXT(Value("rel\\tel12.ttm")));
  std::string line = "Total";
  // The written line is padded with blanks to 500 characters, and the file ends with \x1A.
  line.resize(500, ' ');
  EXPECT_EQ(read("rel/TEL12.TXT"), line + "\r\n\x1A");
  EXPECT_EQ(listing(), "rel\n");  // the strip table is gone too
  EXPECT_FALSE(std::filesystem::exists("rel/tel12.ttm"));
}

// plainTextName() gives "TEL12.TXT", which maps to the existing file, so the delete must be
// skipped or the new text would be lost.
TEST_F(ExportTest, ANameWithoutTtmIsReplacedInPlace) {
  write("tel12.txt", "[C]x\r\n");
  EXPECT_TRUE(TTM2TXT(Value("tel12.txt")));
  EXPECT_EQ(listing(), "tel12.txt\n");
  EXPECT_EQ(read("tel12.txt").substr(0, 2), "x ");
}

TEST_F(ExportTest, ReportThatCannotBeReadOrWrittenStays) {
  // One answer for each failure: the first 3 ends the read of the missing file, the second the
  // write blocked by the folder.
  tavro::testing::ScriptedPresenter presenter({3, 3});  // Quit, Retry, Default: take Default
  setErrorPresenter(&presenter);
  EXPECT_FALSE(TTM2TXT(Value("missing.ttm")));
  ASSERT_EQ(presenter.shown.size(), 1u);
  EXPECT_NE(presenter.shown[0][0].find("Erro de leitura"), std::string::npos);
  EXPECT_NE(presenter.shown[0][0].find("missing.ttm"), std::string::npos);
  EXPECT_EQ(presenter.offered[0], (std::vector<std::string>{"Quit", "Retry", "Default"}));

  write("rel.ttm", "[B]a\r\n");
  std::filesystem::create_directory("REL.TXT");  // the output name is taken by a folder
  EXPECT_FALSE(TTM2TXT(Value("rel.ttm")));
  EXPECT_EQ(read("rel.ttm"), "[B]a\r\n");
  EXPECT_EQ(listing(), "REL.TXT\nrel.ttm\n");
}

TEST_F(ExportTest, AReadErrorPartWayKeepsTheReportAndWritesNoText) {
  tavro::testing::ScriptedPresenter presenter({3});  // Default
  setErrorPresenter(&presenter);
  // The first line takes 6 bytes, so the fault at 70000 falls inside the run of "b", after part of
  // the report has been read.
  const std::string bytes = "[B]a\r\n" + std::string(100000, 'b') + "\r\n";
  write("rel.ttm", bytes);
  fs::injectReadFault("rel.ttm", 70000, EIO);
  const bool exported = TTM2TXT(Value("rel.ttm"));
  // Disarmed before the checks, because ASSERT_EQ may leave the test at once and the fault would
  // stay set.
  fs::injectReadFault("", 0, 0);
  EXPECT_FALSE(exported);
  ASSERT_EQ(presenter.shown.size(), 1u);
  EXPECT_NE(presenter.shown[0][0].find("Erro de leitura"), std::string::npos);
  EXPECT_EQ(presenter.shown[0].back(), "(DOS Error " + std::to_string(EIO) + ")");
  EXPECT_EQ(read("rel.ttm"), bytes);
  EXPECT_EQ(listing(), "rel.ttm\n");
}

TEST_F(ExportTest, RetryReadsAgain) {
  struct Presenter : ErrorPresenter {
    int choose(const std::vector<std::string>&, const std::vector<std::string>&) override {
      // The temporary stream closes at the end of this statement, so the file is complete when
      // Retry reads it.
      std::ofstream("late.ttm") << "x\r\n";  // the file appears before Retry
      return 2;
    }
  } presenter;
  setErrorPresenter(&presenter);
  EXPECT_TRUE(TTM2TXT(Value("late.ttm")));
  EXPECT_EQ(listing(), "LATE.TXT\n");
}

}  // namespace
}  // namespace tavro
