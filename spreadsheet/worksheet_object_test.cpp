/*
 * Prints through the object model against fakes and checks both outcomes. A good print hands over
 * one PDF job, a failed one raises an error and sends nothing, and either way the scratch folder
 * ends up empty.
 */
#include "spreadsheet/worksheet_object.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/error.h"
#include "spreadsheet/testing/excel_fixture.h"

namespace tavro::spreadsheet {
namespace {

namespace stdfs = std::filesystem;
using namespace testing;

TEST_F(ExcelTest, PrintOutSendsOneJobWithTheCopies) {
  set(cell(sheet, 1, 1), "Value", Value("x"));
  set(get(sheet, "PageSetup"), "PaperSize", Value(11));
  // A DOS-style name: the job is named after its file name alone.
  call(get(app, "ActiveWorkbook"), "SaveAs", {Value("C:" + dir.path() + "\\DOS.XLS")});
  // The drive letter and the backslash were mapped to the real folder.
  EXPECT_TRUE(stdfs::exists(dir / "DOS.XLS"));
  // The two arguments before the copies stay nil.
  call(sheet, "PrintOut", {Value(), Value(), Value(3)});
  ASSERT_EQ(fakes.sent.size(), 1u);
  EXPECT_EQ(fakes.sent[0].printer, "capture");
  EXPECT_EQ(fakes.sent[0].job.copies, 3);
  EXPECT_EQ(fakes.sent[0].job.paper, 11);
  EXPECT_EQ(fakes.sent[0].job.title, "DOS");
  EXPECT_EQ(fakes.sent[0].bytes.substr(0, 4), "%PDF");
  ASSERT_EQ(fakes.converter->workbooks.size(), 1u);
  EXPECT_TRUE(entriesOf(tmp.path()).empty()) << "the private folders go";
}

TEST_F(ExcelTest, FailedPrintIsReportedAndLeavesNothing) {
  std::string path = save();
  struct Case {
    const char* failure;
    const char* output;
    const char* text;
  };
  // In the first case the converter reports a failure itself; in the second it reports none but
  // its output is no PDF.
  const Case cases[] = {
      {"LibreOffice n\xC6o encontrado (soffice)", "", "LibreOffice n\xC6o encontrado"},
      {"", "<html>", "n\xC6o gerou um PDF"},
  };
  for (const Case& c : cases) {
    fakes.converter->failure = c.failure;
    fakes.converter->output = c.output;
    try {
      call(sheet, "PrintOut");
      // Reached only when nothing was thrown; it records the failure and lets the next case run.
      ADD_FAILURE() << c.text << ": printed";
    } catch (const RuntimeError& e) {
      EXPECT_NE(e.message().find("Impress\xC6o falhou"), std::string::npos) << e.message();
      EXPECT_NE(e.message().find(c.text), std::string::npos) << e.message();
    }
    EXPECT_TRUE(entriesOf(tmp.path()).empty());
  }
  // Checked after the loop, so it covers both cases.
  EXPECT_TRUE(fakes.sent.empty());
  EXPECT_TRUE(stdfs::exists(path)) << "the workbook stays";
}

}  // namespace
}  // namespace tavro::spreadsheet
