#include "platform/automation/xlsx_writer.h"

#include <dirent.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/automation/testing/workbook_inspect.h"

namespace tavro::automation {
namespace {

int openDescriptors() {
  int n = 0;
  if (DIR* d = ::opendir("/proc/self/fd")) {
    while (::readdir(d)) ++n;
    ::closedir(d);
  }
  return n;
}

// A program that saves many workbooks keeps no descriptor of any: an empty sheet, a
// sheet of cells, one that needs its file patched (a merge, a formula).
TEST(SaveWorkbook, LeavesNoDescriptorOpen) {
  char name[] = "/tmp/tavro-save-XXXXXX";
  ASSERT_NE(::mkdtemp(name), nullptr);
  const std::string dir = name;
  for (int kind = 0; kind < 3; ++kind) {
    Workbook book("Pasta1");
    Sheet& sheet = book.activeSheet();
    if (kind >= 1) sheet.setValue(Target::cells({1, 1, 1, 1}), {CellKind::Number, 2, {}});
    if (kind == 2) {
      sheet.setValue(Target::cells({2, 1, 2, 1}), {CellKind::Formula, 0, "A1*2"});
      sheet.merge({3, 1, 4, 2});
    }
    saveWorkbook(book, dir + "/first.xlsx");
    const int before = openDescriptors();
    for (int i = 0; i < 5; ++i) saveWorkbook(book, dir + "/again.xlsx");
    EXPECT_EQ(openDescriptors(), before) << "kind " << kind;
    EXPECT_EQ(inspect::readBack(dir + "/again.xlsx")["A1.value"], kind >= 1 ? "2" : "") << "kind " << kind;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tavro::automation
