/*
 * Checks who may hold a table at the same time, first between Table objects in one process and
 * then against a child process. The same locks serve both, because flock conflicts between
 * separate opens even within a process. The last tests cover scratch tables, whose names must be
 * new and whose files stay locked until deleted.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/dbf/table.h"
#include "platform/fs/files.h"
#include "platform/fs/testing/fixture.h"

namespace tavro::dbf {
namespace {

void expectRefused(const Status& s, const char* what) {
  EXPECT_EQ(s.error().failure, Failure::SharingViolation) << what << ": " << s.error().message();
  EXPECT_EQ(s.error().code, 32) << what;
}

TEST(Sharing, SharedOpensCoexistExclusiveOnesAreAlone) {
  fs::testing::TempFolder tmp;
  ASSERT_TRUE(Table::create("PRINTER.DBF", {{"IMPRESS", FieldType::Character, 14}}));
  Table a, b, c;
  ASSERT_TRUE(a.open("PRINTER.DBF", OpenMode::Shared));
  ASSERT_TRUE(b.open("printer.dbf", OpenMode::Shared));
  expectRefused(c.open("PRINTER.DBF", OpenMode::Exclusive), "exclusive beside shared");
  // create() would replace an existing table, so it has to get the exclusive lock before it
  // empties anything.
  expectRefused(Table::create("PRINTER.DBF", {{"X", FieldType::Character, 1}}),
                "re-create beside shared");
  ASSERT_TRUE(a.close());
  ASSERT_TRUE(b.close());
  ASSERT_TRUE(a.open("PRINTER.DBF", OpenMode::Exclusive));
  expectRefused(b.open("PRINTER.DBF", OpenMode::Shared), "shared beside exclusive");
  expectRefused(c.open("PRINTER.DBF", OpenMode::Exclusive), "exclusive beside exclusive");
  // A refused open leaves the object closed, so it can be used again.
  EXPECT_FALSE(b.isOpen());
}

TEST(Sharing, LocksHoldAcrossProcesses) {
  fs::testing::TempFolder tmp;
  ASSERT_TRUE(Table::create("TELA1.DBF", {{"LINHARTFA", FieldType::Character, 250}}));
  {
    fs::testing::ChildHolder child([] {
      // Static, so the table stays open after the lambda returns and the lock lasts until the
      // child exits.
      static Table held;
      return held.open("TELA1.DBF", OpenMode::Exclusive).ok();
    });
    ASSERT_TRUE(child.held());
    Table t;
    expectRefused(t.open("TELA1.DBF", OpenMode::Shared), "shared while a child holds it");
  }
  {
    fs::testing::ChildHolder child([] {
      static Table held;
      return held.open("TELA1.DBF", OpenMode::Shared).ok();
    });
    ASSERT_TRUE(child.held());
    Table shared, exclusive;
    EXPECT_TRUE(shared.open("TELA1.DBF", OpenMode::Shared));
    expectRefused(exclusive.open("TELA1.DBF", OpenMode::Exclusive), "exclusive beside child");
  }
  Table t;  // the child has exited: its lock is gone
  EXPECT_TRUE(t.open("TELA1.DBF", OpenMode::Exclusive));
}

TEST(Sharing, ScratchTablesAreCreatedOnlyWhenNew) {
  fs::testing::TempFolder tmp;
  const std::vector<Field> fields = {{"LINHARTFA", FieldType::Character, 254}};
  ASSERT_TRUE(Table::create("TELA42.DBF", fields, true));
  // The first create() has closed its descriptor, so no lock is in the way: the existing file
  // itself causes EEXIST, even under a lower-case spelling.
  Status taken = Table::create("tela42.dbf", fields, true);
  EXPECT_EQ(taken.error().failure, Failure::System);
  EXPECT_EQ(taken.error().code, EEXIST);
}

// A new scratch table is locked from the moment it exists until it is gone, through one
// descriptor: a clean-up in another process never takes it, and a name swapped for a
// link is never followed, neither to write nor to delete.
TEST(Sharing, NewScratchTablesAreHeldFromCreationToDeletion) {
  fs::testing::TempFolder tmp;
  const std::vector<Field> fields = {{"LINHARTFA", FieldType::Character, 254}};
  Table live, other;
  ASSERT_TRUE(live.createNew("TELA8.DBF", fields));
  EXPECT_EQ(other.createNew("tela8.dbf", fields).error().code, EEXIST);
  expectRefused(other.open("TELA8.DBF", OpenMode::Shared), "open beside a new scratch table");
  // The child tries to delete the table and reports whether it is still there, so held() is true
  // if the lock protected it.
  fs::testing::ChildHolder cleanUp([] {
    (void)fs::removeMatching("TELA*.DBF");
    return fs::exists("TELA8.DBF");
  });
  EXPECT_TRUE(cleanUp.held()) << "a live table was taken for a leftover";

  // A neighbour renames a link to its own file over the table's name.
  ASSERT_TRUE(fs::writeFile("victim.txt", "precious"));
  ASSERT_EQ(::symlink("victim.txt", "link"), 0);
  // The rename takes the name from the table's file, which lives on through the open descriptor.
  // The writes below must reach that file and not victim.txt.
  ASSERT_EQ(::rename("link", "TELA8.DBF"), 0);
  ASSERT_TRUE(live.appendBlank());
  ASSERT_TRUE(live.replace(0, "linha"));
  EXPECT_TRUE(live.closeAndRemove());
  EXPECT_EQ(fs::readFile("victim.txt", 100).value(), "precious");
  EXPECT_TRUE(std::filesystem::is_symlink("TELA8.DBF")) << "only our own file is deleted";
}

}  // namespace
}  // namespace tavro::dbf
