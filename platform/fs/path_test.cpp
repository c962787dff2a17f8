/*
 * Checks name mapping against entries created in a temporary folder, and mask matching on plain
 * strings. The mapping cases use relative names, which work because TempFolder makes its folder
 * the current one.
 */
#include "platform/fs/path.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/fs/files.h"
#include "platform/fs/testing/fixture.h"

namespace tavro::fs {
namespace {

TEST(MapPath, DosNamesResolveToExistingEntriesIgnoringCase) {
  testing::TempFolder tmp;
  ASSERT_TRUE(makeDirectory("temp/Sub"));
  ASSERT_TRUE(writeFile("temp/Sub/Report.ttm", "x"));
  // Written past the mapping, which would send "BOTH.TXT" to the existing "both.txt".
  std::ofstream("both.txt") << "lower";
  // Capitals sort before small letters in ASCII, so this is the lesser of the two names "Both.Txt"
  // can fold to.
  std::ofstream("BOTH.TXT") << "upper";

  struct Case { const char* dos; std::string mapped; };
  const Case cases[] = {
      {"TEMP\\SUB\\REPORT.TTM", "temp/Sub/Report.ttm"},
      {"C:TEMP\\sub\\report.TTM", "temp/Sub/Report.ttm"},
      {"TEMP\\SUB\\NEW.TTM", "temp/Sub/NEW.TTM"},        // new file in an existing folder
      {"TEMP\\MISSING\\X.TTM", "temp/MISSING/X.TTM"},    // rest kept once a part is missing
      {"TEMP\\", "temp/"},
      {"both.txt", "both.txt"},                          // exact name wins
      {"Both.Txt", "BOTH.TXT"},                          // else the least matching name
      {"c:\\NOWHERE\\FILE", "/NOWHERE/FILE"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(mapPath(c.dos), c.mapped) << c.dos;
  // An absolute path behind a drive prefix: the temporary folder's own components exist as
  // written, and the three after it need folding.
  EXPECT_EQ(mapPath("C:" + tmp.path() + "\\TEMP\\SUB\\REPORT.TTM"),
            tmp.path() + "/temp/Sub/Report.ttm");
}

TEST(MatchMask, WildcardsIgnoreCase) {
  struct Case { const char* mask; const char* name; bool match; };
  // Each "?" must take one byte: in "TELA123.DBF" the fourth takes the dot, which leaves the
  // mask's dot facing "D".
  const Case cases[] = {
      {"*.TXT", "report.txt", true},    {"*.TXT", "report.txt.bak", false},
      {"TEMP*.DBF", "temp123.dbf", true}, {"TEMP*.DBF", "TEMP.DBF", true},
      {"TEMP*.DBF", "xtemp1.dbf", false}, {"TELA????.DBF", "TELA1234.DBF", true},
      {"TELA????.DBF", "TELA123.DBF", false}, {"*.*", "NOEXT", true},
      {"*", "anything.at.all", true},   {"A*B*C", "AxxBxxBxxC", true},
      {"A*B*C", "AxxBxxCx", false},     {"exact.ttm", "EXACT.TTM", true},
      {"", "", true},                   {"", "x", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(matchMask(c.mask, c.name), c.match) << c.mask << " vs " << c.name;
}

}  // namespace
}  // namespace tavro::fs
