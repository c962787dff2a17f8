/*
 * Checks text import and export through real files in a temporary folder, using a small two-field
 * table. Import cases compare the whole table, read back field by field, with the expected
 * records. Others cover large input, refusals and the exact bytes of an export.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/dbf/table.h"
#include "platform/fs/files.h"
#include "platform/fs/testing/fixture.h"

namespace tavro::dbf {
namespace {

using ::testing::ElementsAreArray;

// A table with fields of 4 and 3 bytes, so line bytes 1-4 fill A and 5-7 fill B.
void makeLines(Table& t) {
  // ASSERT_TRUE returns from the enclosing function, so this helper has to be void, and a failure
  // here doesn't stop the calling test.
  ASSERT_TRUE(Table::create("LINES.DBF", {{"A", FieldType::Character, 4},
                                          {"B", FieldType::Character, 3}}));
  ASSERT_TRUE(t.open("LINES.DBF", OpenMode::Exclusive));
}

// An empty table is at its end right after goTop(), so the result is then empty.
std::vector<std::string> records(Table& t) {
  std::vector<std::string> out;
  for ((void)t.goTop(); !t.eof(); (void)t.skip()) out.push_back(t.field(0) + "|" + t.field(1));
  return out;
}

TEST(Sdf, ImportLineEndsAndWidths) {
  fs::testing::TempFolder tmp;
  using V = std::vector<std::string>;
  struct Case { std::string in; V out; };
  const Case cases[] = {
      {"", {}},
      {"abcdefg\r\n", {"abcd|efg"}},
      {"ab\r\ncd\ref\ngh\n\rij", {"ab  |   ", "cd  |   ", "ef  |   ", "gh  |   ", "ij  |   "}},
      {"abcdefghij\r\n", {"abcd|efg"}},             // longer lines are cut
      {"\r\n\r\nx", {"    |   ", "    |   ", "x   |   "}},  // empty lines are blank records
      {"a\x1A" "b\r\x1A\n" "c\x1A", {"ab  |   ", "c   |   "}},  // 0x1A vanishes everywhere
      {"x\r\n\x1A", {"x   |   "}},
      {"\n\n", {"    |   ", "    |   "}},             // LF LF is two line ends
      {"\r\r", {"    |   ", "    |   "}},
      {std::string("n\0l \r\n", 6), {std::string("n\0l |   ", 8)}},
      // Line ends and runs that cross the 64 KB pieces the file is read in.
      {std::string(65535, 'y') + "\r\nab\r\n", {"yyyy|yyy", "ab  |   "}},
      {std::string(65535, '\n') + "\r" + "ab\r\n", [] {
         // The final CR pairs with the LF before it, so 65535 LFs make 65535 blank records and not
         // one more.
         V v(65535, "    |   ");
         v.push_back("ab  |   ");
         return v;
       }()},
      {"a" + std::string(65534, '\n') + "\r\nbcdefgh\r\n", [] {
         // The last LF of the run pairs with the CR that closes the first piece, so the LF opening
         // the next piece ends a line of its own: 65534 + 1 records.
         V v(65535, "    |   ");
         v[0] = "a   |   ";
         v.push_back("bcde|fgh");
         return v;
       }()},
  };
  for (const Case& c : cases) {
    Table t;
    makeLines(t);
    ASSERT_TRUE(fs::writeFile("IN.TXT", c.in));
    ASSERT_TRUE(t.appendFrom("in.txt"));
    // With nothing imported the table stays empty and its position is 1, hence the max.
    EXPECT_EQ(t.recno(), std::max(1u, t.recordCount()));  // the last appended is current
    EXPECT_THAT(records(t), ElementsAreArray(c.out)) << ::testing::PrintToString(c.in);
    ASSERT_TRUE(t.close());
    ASSERT_TRUE(fs::remove("LINES.DBF"));
  }
}

TEST(Sdf, ImportAppendsAfterExistingRecordsAndSurvivesReopen) {
  fs::testing::TempFolder tmp;
  Table t;
  makeLines(t);
  ASSERT_TRUE(t.appendBlank());
  ASSERT_TRUE(t.replace(0, "old"));
  // Enough lines to span several internal batches.
  std::string many;
  // Each line becomes an 8-byte record: 1,600,000 bytes, more than one batch of 1 << 20. The last
  // digit is 199999 % 10 = 9.
  for (int i = 0; i < 200000; ++i) many += std::to_string(i % 10) + "\r\n";
  ASSERT_TRUE(fs::writeFile("IN.TXT", many));
  ASSERT_TRUE(t.appendFrom("IN.TXT"));
  EXPECT_EQ(t.recordCount(), 200001u);
  ASSERT_TRUE(t.close());
  ASSERT_TRUE(t.open("LINES.DBF", OpenMode::Shared));
  EXPECT_EQ(t.recordCount(), 200001u);
  EXPECT_EQ(t.field(0), "old ");
  ASSERT_TRUE(t.goBottom());
  EXPECT_EQ(t.field(0), "9   ");
  EXPECT_EQ(t.appendFrom("IN.TXT").error().failure, Failure::Invalid);  // shared: read-only
  EXPECT_EQ(Table().appendFrom("IN.TXT").error().failure, Failure::Invalid);
}

TEST(Sdf, ImportOfAMissingFileChangesNothing) {
  fs::testing::TempFolder tmp;
  Table t;
  makeLines(t);
  Status s = t.appendFrom("NONE.TXT");
  EXPECT_EQ(s.error().code, ENOENT);
  EXPECT_EQ(t.recordCount(), 0u);
}

TEST(Sdf, ExportWritesFullWidthLinesAndOneEndMark) {
  fs::testing::TempFolder tmp;
  Table t;
  makeLines(t);
  ASSERT_TRUE(t.copyTo("EMPTY.TXT"));
  EXPECT_EQ(fs::readFile("EMPTY.TXT", 100).value(), "\x1A");

  // The explicit length keeps the NUL; this last line has no line end and must still become a
  // record.
  ASSERT_TRUE(fs::writeFile("IN.TXT", std::string("ab\r\n\r\nabcdefgh\r\nn\0", 18)));
  ASSERT_TRUE(t.appendFrom("IN.TXT"));
  ASSERT_TRUE(t.goTo(2));
  ASSERT_TRUE(t.markDeleted());  // deleted records are exported too
  ASSERT_TRUE(t.goTo(1));
  ASSERT_TRUE(t.copyTo("OUT.TXT"));
  // Export reads the file directly, so the current record doesn't move.
  EXPECT_EQ(t.recno(), 1u);
  // Four lines of 7 + 2 bytes and the end mark make 37.
  EXPECT_EQ(fs::readFile("OUT.TXT", 1000).value(),
            std::string("ab     \r\n       \r\nabcdefg\r\nn\0     \r\n\x1A", 37));
  EXPECT_EQ(t.copyTo("NOFOLDER/OUT.TXT").error().code, ENOENT);
}

}  // namespace
}  // namespace tavro::dbf
