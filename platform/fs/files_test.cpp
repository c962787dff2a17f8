/*
 * Runs the folder and whole-file functions on real files in a temporary folder, mostly under names
 * whose case differs from the one on disk. The deletion tests combine mode bits with locks from a
 * child process and from this one, because removeMatching has to respect both. Error codes are
 * compared as well, since callers tell a missing file from a refused or taken one by them.
 */
#include "platform/fs/files.h"

#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/fs/file.h"
#include "platform/fs/testing/fixture.h"

namespace tavro::fs {
namespace {

using ::testing::ElementsAre;

TEST(List, RegularFilesMatchingTheMaskSortedByName) {
  testing::TempFolder tmp;
  ASSERT_TRUE(makeDirectory("sub"));
  for (const char* name : {"b.txt", "A.TXT", "c.Txt", "d.ttm", "sub/e.txt"})
    ASSERT_TRUE(writeFile(name, ""));
  ASSERT_TRUE(makeDirectory("folder.txt"));  // folders are never listed
  ASSERT_EQ(::symlink("b.txt", "link.txt"), 0);  // nor symbolic links, even to a listed file

  // Upper and lower case match alike, but the order is by byte value, so A.TXT comes before b.txt.
  // The file in sub stays out because only the mask's own folder is read.
  EXPECT_THAT(list("*.TXT").value(), ElementsAre("A.TXT", "b.txt", "c.Txt"));
  EXPECT_THAT(list("SUB\\*.txt").value(), ElementsAre("e.txt"));
  EXPECT_THAT(list("*.dbf").value(), ElementsAre());
  Outcome<std::vector<std::string>> missing = list("NOFOLDER\\*.*");
  EXPECT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().code, ENOENT);
}

TEST(ReadFile, CapsTheBytesAndReportsMissingFiles) {
  testing::TempFolder tmp;
  // The length is given because the literal holds a zero byte, at which the string would otherwise
  // end after "ab".
  ASSERT_TRUE(writeFile("DATA.BIN", std::string("ab\0cd", 5)));
  EXPECT_EQ(readFile("data.bin", 100).value(), std::string("ab\0cd", 5));
  EXPECT_EQ(readFile("data.bin", 3).value(), std::string("ab\0", 3));
  Outcome<std::string> missing = readFile("none.bin", 10);
  EXPECT_EQ(missing.error().failure, Failure::System);
  EXPECT_EQ(missing.error().code, ENOENT);
  EXPECT_THAT(missing.error().message(), ::testing::HasSubstr("none.bin"));
}

TEST(Remove, ReadOnlyFilesAreNeverDeleted) {
  testing::TempFolder tmp;
  ASSERT_TRUE(writeFile("KEEP.TTM", "x"));
  ::chmod("KEEP.TTM", 0444);
  Status refused = remove("keep.ttm");
  // EACCES comes from the check of the mode bits, so the result is the same when the test runs as
  // root.
  EXPECT_EQ(refused.error().code, EACCES);
  EXPECT_TRUE(exists("KEEP.TTM"));
  ASSERT_TRUE(writeFile("GONE.TTM", "x"));
  EXPECT_TRUE(remove("gone.ttm"));
  EXPECT_FALSE(exists("GONE.TTM"));
  EXPECT_EQ(remove("gone.ttm").error().code, ENOENT);
}

TEST(RemoveMatching, SkipsReadOnlyAndLockedFiles) {
  testing::TempFolder tmp;
  for (const char* name : {"TEMP1.DBF", "temp2.dbf", "TEMP3.DBF", "TEMP4.DBF", "OTHER.DBF"})
    ASSERT_TRUE(writeFile(name, "x"));
  ::chmod("temp2.dbf", 0444);
  // A shared lock is enough to protect TEMP3.DBF, since the deletion tries for an exclusive one.
  testing::ChildHolder child([] {
    static File held;  // stays open in the child until it exits
    return held.openRead("TEMP3.DBF").ok() && ::flock(held.fd(), LOCK_SH) == 0;
  });
  ASSERT_TRUE(child.held());
  File scratch;  // our own scratch file, locked while in use
  // This lock protects the file even within one process: flock belongs to the open file, and
  // heldByOther opens the name anew.
  ASSERT_TRUE(scratch.createExclusive("TEMP5.DBF"));

  Outcome<int> removed = removeMatching("temp*.dbf");
  ASSERT_TRUE(removed.ok()) << removed.error().message();
  // TEMP1 and TEMP4 go. temp2 is read-only, TEMP3 and TEMP5 are locked, and OTHER does not match
  // the mask.
  EXPECT_EQ(removed.value(), 2);
  EXPECT_THAT(list("*.DBF").value(), ElementsAre("OTHER.DBF", "TEMP3.DBF", "TEMP5.DBF", "temp2.dbf"));
}

TEST(CreateExclusive, ACollisionIsReportedSoTheCallerDrawsAgain) {
  testing::TempFolder tmp;
  File first, second;
  ASSERT_TRUE(first.createExclusive("COL1234.TTM"));
  // The name is mapped to the existing COL1234.TTM before the open, so O_EXCL sees the collision
  // despite the other case.
  Status collision = second.createExclusive("col1234.ttm");  // same file, other case
  EXPECT_EQ(collision.error().code, EEXIST);
  EXPECT_FALSE(second.isOpen());
  EXPECT_TRUE(first.write("line\r\n"));
  EXPECT_TRUE(first.close());
  EXPECT_EQ(readFile("COL1234.TTM", 100).value(), "line\r\n");
}

TEST(Folders, CreationTestCurrentAndEnvironment) {
  testing::TempFolder tmp;
  EXPECT_FALSE(isDirectory("TEMP"));
  ASSERT_TRUE(makeDirectory("TEMP\\A\\B"));
  EXPECT_TRUE(isDirectory("temp\\a\\b"));
  EXPECT_TRUE(makeDirectory("TEMP"));  // already there
  ASSERT_TRUE(writeFile("FILE", ""));
  // FILE is a regular file and cannot serve as a parent folder.
  EXPECT_EQ(makeDirectory("FILE\\SUB").error().failure, Failure::System);
  EXPECT_TRUE(isFile("file"));
  EXPECT_FALSE(isFile("TEMP"));
  // canonical resolves symbolic links in the temporary path, as the system does when it reports
  // the current folder.
  EXPECT_EQ(currentFolder(), std::filesystem::canonical(tmp.path()).string());
  ::setenv("TAVRO_FS_TEST", "C:\\X", 1);
  // The value comes back unchanged: a DOS path in a variable is not mapped here.
  EXPECT_EQ(getEnv("TAVRO_FS_TEST"), "C:\\X");
  EXPECT_EQ(getEnv("TAVRO_FS_TEST_UNSET"), "");
}

}  // namespace
}  // namespace tavro::fs
