#include "spreadsheet/workbook_object.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/automation/testing/workbook_inspect.h"
#include "runtime/error.h"
#include "spreadsheet/testing/excel_fixture.h"

namespace tavro::spreadsheet {
namespace {

namespace stdfs = std::filesystem;
using namespace testing;

// An existing workbook is replaced only by a complete one; a failed save leaves the old
// file and nothing else.
TEST_F(ExcelTest, SaveReplacesOnlyWhenComplete) {
  std::string path = dir / "REL.XLS";
  std::ofstream(path) << "old";
  set(cell(sheet, 1, 1), "Value", Value("novo"));
  save("REL.XLS");
  EXPECT_EQ(automation::inspect::readBack(path)["A1.value"], "novo");
  EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"REL.XLS"});

  stdfs::create_directory(dir / "PASTA.XLS");
  EXPECT_THROW(save("PASTA.XLS"), RuntimeError);
  EXPECT_THROW(save("falta/REL.XLS"), RuntimeError);
  EXPECT_EQ(entriesOf(dir.path()), (std::vector<std::string>{"PASTA.XLS", "REL.XLS"}));
  EXPECT_EQ(automation::inspect::readBack(path)["A1.value"], "novo");
}

}  // namespace
}  // namespace tavro::spreadsheet
