/*
 * Runs the scratch table against real files and the real work areas. One test follows a table from
 * creation through two fills, a drop and a second creation to the end of its scope; the other
 * creates in a folder that does not exist and looks at the error.
 */
#include "engine/job/scratch_table.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <filesystem>

#include "platform/fs/files.h"
#include "platform/fs/testing/fixture.h"
#include "runtime/tables.h"
#include "runtime/testing/fixture.h"

namespace tavro::engine {
namespace {

class ScratchTableTest : public tavro::testing::RuntimeTest {
 protected:
  fs::testing::TempFolder folder;
};

// Made new after the prefix, held from creation to removal, filled anew each time, and
// gone with its area once dropped or out of scope.
TEST_F(ScratchTableTest, IsHeldWhileItLivesAndGoesWithIt) {
  std::filesystem::create_directory("SUB");
  ASSERT_TRUE(fs::writeFile("R.TTM", "um\r\ndois\r\n"));
  std::string path;
  {
    ScratchTable lines("TXT", lineTableFields());
    ASSERT_TRUE(lines.create("SUB/"));
    path = lines.path();
    EXPECT_THAT(path, ::testing::MatchesRegex("SUB/TELA[0-9]+\\.DBF"));
    EXPECT_EQ(workAreas().areaOf("TXT"), lines.area());
    dbf::Table other;
    EXPECT_TRUE(other.open(path, dbf::OpenMode::Shared).error().sharingViolation()) << "held from creation";
    // The file has two lines, so a second fill that only appended would give 4 records.
    for (int pass = 0; pass < 2; ++pass) {
      ASSERT_TRUE(lines.fill("R.TTM"));
      EXPECT_EQ(lines.table()->recordCount(), 2u) << "a fill replaces the records";
    }
    ASSERT_TRUE(lines.table()->goTop());
    EXPECT_EQ(lines.table()->field(0).substr(0, 2), "um");
    EXPECT_EQ(lines.table()->fields()[0].length, kLineWidth);

    lines.drop();
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(workAreas().areaOf("TXT"), 0);
    EXPECT_EQ(lines.table(), nullptr);
    // The same object can create again after a drop; this table is left for the destructor to
    // remove.
    ASSERT_TRUE(lines.create("SUB/"));
    path = lines.path();
  }
  EXPECT_FALSE(fs::exists(path)) << "removed when it goes";
  EXPECT_EQ(workAreas().areaOf("TXT"), 0);
}

TEST_F(ScratchTableTest, AFailureNamesTheFileAndTheReason) {
  ScratchTable lines("TXT", stripTableFields());
  // Nothing makes this folder, so the first draw fails with ENOENT, which is not a taken name, and
  // ends the draws.
  const Status made = lines.create("FALTA/");
  ASSERT_FALSE(made);
  EXPECT_EQ(made.error().code, ENOENT);
  EXPECT_THAT(made.error().path, ::testing::MatchesRegex("FALTA/TELA[0-9]+\\.DBF"));
  EXPECT_EQ(lines.table(), nullptr);
  // Fails for want of a table, before the text file is looked at.
  EXPECT_FALSE(lines.fill("R.TTM"));
}

}  // namespace
}  // namespace tavro::engine
