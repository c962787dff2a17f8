/*
 * Runs Table against real .DBF files in a temporary folder, from creating and filling them to
 * moving, deleting, packing and recovering from a failed write. Tests that need numbered records
 * build their file with makeTable, which closes it again so that the test can open it in the mode
 * it wants. A changed record may stay in memory until a move, flush or close, so a test closes the
 * table before it compares bytes on disk. Damaged files are made by patching a good one at fixed
 * header offsets.
 */
#include "platform/dbf/table.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <fstream>

#include "platform/fs/files.h"
#include "platform/fs/testing/fixture.h"

namespace tavro::dbf {
namespace {

// The deletion flag and fields of 10 and 5 bytes give a 16-byte record; two field descriptors give
// a 97-byte header (32 + 2 * 32 + 1). The sizes, offsets and file limit used further down rest on
// these widths, so a change here must be carried there.
std::vector<Field> lineFields() {
  return {{"LINHARTFA", FieldType::Character, 10}, {"LINHARTFB", FieldType::Character, 5}};
}

// A table of n records whose first field holds "R1", "R2", ...
void makeTable(const std::string& path, int n) {
  // A failed ASSERT_ returns from this helper only, not from the test that called it, and it
  // compiles here only because the function returns void.
  ASSERT_TRUE(Table::create(path, lineFields()));
  Table t;
  ASSERT_TRUE(t.open(path, OpenMode::Exclusive));
  for (int i = 1; i <= n; ++i) {
    ASSERT_TRUE(t.appendBlank());
    ASSERT_TRUE(t.replace(0, "R" + std::to_string(i)));
  }
  // Closed explicitly so that a failed write is reported; the destructor has no way to return a
  // status. It also gives up the exclusive lock before the caller opens the file.
  ASSERT_TRUE(t.close());
}

TEST(Table, FieldBytesRoundTripExactly) {
  fs::testing::TempFolder tmp;
  // The literal is split after \x1B because a hex escape takes every hex digit that follows, and E
  // is one. The length 11 is given because the string would otherwise end at the NUL.
  const std::string escape("\x1B" "E\0 \x1B(s3B  ", 11);  // NUL and trailing blanks
  ASSERT_TRUE(Table::create("PRINTER.DBF", {{"IMPRESS", FieldType::Character, 14},
                                            {"BOLDON", FieldType::Character, 11}}));
  {
    Table t;
    ASSERT_TRUE(t.open("printer.dbf", OpenMode::Exclusive));
    ASSERT_TRUE(t.appendBlank());
    ASSERT_TRUE(t.replace("impress", "EPSON LX-300 and more"));  // cut to 14
    ASSERT_TRUE(t.replace("BoldOn", escape));
  }  // the destructor flushes and closes
  Table t;
  ASSERT_TRUE(t.open("PRINTER.DBF", OpenMode::Shared));
  EXPECT_EQ(t.recordCount(), 1u);
  EXPECT_EQ(t.field("IMPRESS"), "EPSON LX-300 a");
  EXPECT_EQ(t.field("BOLDON"), escape);
  EXPECT_EQ(t.field("NOSUCH"), "");
  EXPECT_EQ(t.fieldIndex("boldon"), 1);
  // Shared opens only read.
  EXPECT_EQ(t.replace(0, "x").error().failure, Failure::Invalid);
  // An append is refused like a replace, so a shared open can change neither a record nor the
  // record count.
  EXPECT_EQ(t.appendBlank().error().failure, Failure::Invalid);
}

TEST(Table, TypedFields) {
  fs::testing::TempFolder tmp;
  ASSERT_TRUE(Table::create("T.DBF", {{"QTY", FieldType::Numeric, 6, 2},
                                      {"OK", FieldType::Logical, 1},
                                      {"WHEN", FieldType::Date, 8}}));
  Table t;
  ASSERT_TRUE(t.open("T.DBF", OpenMode::Exclusive));
  ASSERT_TRUE(t.appendBlank());
  // A blank record holds only spaces, which read as 0 and false rather than as errors.
  EXPECT_EQ(t.number(0), 0.0);
  EXPECT_FALSE(t.logical(1));
  // With two decimals the value is "-2.50", five characters, so one blank on the left fills the
  // width of 6. 12345.00 needs eight characters and gives asterisks instead of a cut number that
  // would look valid.
  ASSERT_TRUE(t.setNumber(0, -2.5));
  EXPECT_EQ(t.field(0), " -2.50");
  ASSERT_TRUE(t.setNumber(0, 12345.0));  // does not fit
  EXPECT_EQ(t.field(0), "******");
  ASSERT_TRUE(t.setLogical(1, true));
  EXPECT_TRUE(t.logical(1));
  ASSERT_TRUE(t.replace(2, "20240131"));
  // The typed setters check the field's type: a number is refused by the logical field, and a
  // logical by the numeric one.
  EXPECT_EQ(t.setNumber(1, 1).error().failure, Failure::Invalid);
  EXPECT_EQ(t.setLogical(0, true).error().failure, Failure::Invalid);
}

TEST(Table, CreateRejectsBadFields) {
  fs::testing::TempFolder tmp;
  // Each list breaks one rule: no fields, an empty name, 11 characters, a leading digit, width 0
  // or 255, a wrong fixed width for Logical or Date, decimals that leave no digit before the point
  // (4 wide, 3 decimals), names equal but for case, and an unsupported type.
  const std::vector<std::vector<Field>> bad = {
      {},
      {{"", FieldType::Character, 5}},
      {{"ELEVENCHARS", FieldType::Character, 5}},
      {{"1ST", FieldType::Character, 5}},
      {{"A", FieldType::Character, 0}},
      {{"A", FieldType::Character, 255}},
      {{"A", FieldType::Logical, 2}},
      {{"A", FieldType::Date, 6}},
      {{"A", FieldType::Numeric, 4, 3}},
      {{"A", FieldType::Character, 5}, {"a", FieldType::Character, 5}},
      {{"M", static_cast<FieldType>('M'), 10}},
  };
  for (const auto& fields : bad) {
    EXPECT_EQ(Table::create("BAD.DBF", fields).error().failure, Failure::Invalid)
        << (fields.empty() ? "no fields" : fields[0].name);
  }
  // The fields are checked before the file is made, so a refusal leaves nothing behind.
  EXPECT_FALSE(fs::exists("BAD.DBF"));
}

TEST(Table, CorruptTablesAreErrors) {
  fs::testing::TempFolder tmp;
  makeTable("GOOD.DBF", 3);
  const std::string good = fs::readFile("GOOD.DBF", 1 << 20).value();
  // Header 97, three records of 16 and the end mark: 146 bytes. The offsets patched below hold
  // only for this layout, so a mismatch stops the test here.
  ASSERT_EQ(good.size(), 32 + 2 * 32 + 1 + 3 * 16 + 1u);
  // Overwrites bytes in a copy of the good file without changing its length, so each case differs
  // only in the patched value.
  auto with = [&](std::size_t at, std::string bytes) {
    std::string s = good;
    s.replace(at, bytes.size(), bytes);
    return s;
  };
  struct Case { const char* what; std::string bytes; };
  // Offset 4 holds the record count, 8 the header length and 10 the record length, low byte first;
  // in the first descriptor, at 32, the name comes first, the type at +11 and the width at +16.
  // Header length 0x30 is 48, inside that descriptor. A count of 4 needs 161 bytes where 146
  // exist. With a count of 2^32 - 1, 32-bit arithmetic would wrap 97 + count * 16 to 81 and seem
  // to fit. Values containing a NUL are built with an explicit length.
  const Case cases[] = {
      {"empty file", ""},
      {"short header", good.substr(0, 20)},
      {"truncated records", good.substr(0, 97 + 16 + 8)},
      {"header length past the end", with(8, std::string("\xFF\x7F", 2))},
      {"header length inside the field list", with(8, std::string("\x30\x00", 2))},
      {"record count larger than the file", with(4, "\x04")},
      {"record count near 2^32", with(4, "\xFF\xFF\xFF\xFF")},
      {"record length disagrees", with(10, std::string("\x11\x00", 2))},
      {"field of width 0", with(32 + 16, std::string(1, '\0'))},
      {"memo field", with(32 + 11, "M")},
      {"no end of field list", with(96, "X")},
      {"unnamed field", with(32, std::string(11, '\0'))},
      {"other version", with(0, "\x30")},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(fs::writeFile("BAD.DBF", c.bytes));
    Table t;
    Status s = t.open("BAD.DBF", OpenMode::Shared);
    EXPECT_EQ(s.error().failure, Failure::Corrupt) << c.what << ": " << s.error().message();
    // The file stands beside the text, never inside it, so the message names it once.
    EXPECT_THAT(s.error().path, ::testing::EndsWith("BAD.DBF")) << c.what;
    EXPECT_THAT(s.error().text, ::testing::Not(::testing::HasSubstr("BAD"))) << c.what;
    EXPECT_FALSE(t.isOpen()) << c.what;
  }
  // A file longer than its records (trailing bytes after the end mark) is fine.
  ASSERT_TRUE(fs::writeFile("LONG.DBF", good + "junk"));
  Table t;
  EXPECT_TRUE(t.open("LONG.DBF", OpenMode::Shared));
  EXPECT_EQ(t.recordCount(), 3u);
  Table missing;
  // A file that is not there is a System failure, kept apart from Corrupt.
  EXPECT_EQ(missing.open("NONE.DBF", OpenMode::Shared).error().failure, Failure::System);
}

struct Step { char op; long n; };  // T top, B bottom, G goto, S skip
struct Where { std::uint32_t recno; bool bof, eof; };

// Uses EXPECT_ because ASSERT_ cannot be used in a function that returns a value. Running into
// either end is a successful move, so each step must succeed, and only the flags tell that an end
// was met.
Where walk(Table& t, const std::vector<Step>& steps) {
  for (const Step& s : steps) {
    Status st = s.op == 'T' ? t.goTop() : s.op == 'B' ? t.goBottom()
                  : s.op == 'G' ? t.goTo(static_cast<std::uint32_t>(s.n)) : t.skip(s.n);
    EXPECT_TRUE(st) << st.error().message();
  }
  return {t.recno(), t.bof(), t.eof()};
}

TEST(Table, NavigationBofAndEof) {
  fs::testing::TempFolder tmp;
  makeTable("THREE.DBF", 3);
  makeTable("EMPTY.DBF", 0);
  struct Case { const char* table; std::vector<Step> steps; Where at; };
  // BOF still stands on record 1, so a skip of 1 from there reaches record 2, not 1. EOF stands on
  // record 4, one past the last, so a skip of -1 returns to record 3 and further skips forward
  // stay at 4.
  const Case cases[] = {
      {"THREE", {{'T', 0}}, {1, false, false}},
      {"THREE", {{'B', 0}}, {3, false, false}},
      {"THREE", {{'T', 0}, {'S', -1}}, {1, true, false}},
      {"THREE", {{'T', 0}, {'S', -1}, {'S', 1}}, {2, false, false}},
      {"THREE", {{'B', 0}, {'S', 1}}, {4, false, true}},
      {"THREE", {{'B', 0}, {'S', 1}, {'S', 1}}, {4, false, true}},
      {"THREE", {{'B', 0}, {'S', 1}, {'S', -1}}, {3, false, false}},
      {"THREE", {{'T', 0}, {'S', 5}}, {4, false, true}},
      {"THREE", {{'B', 0}, {'S', -5}}, {1, true, false}},
      {"THREE", {{'G', 2}, {'S', 0}}, {2, false, false}},
      {"THREE", {{'G', 0}}, {4, false, true}},
      {"THREE", {{'G', 9}}, {4, false, true}},
      {"EMPTY", {{'T', 0}}, {1, true, true}},
      {"EMPTY", {{'B', 0}}, {1, true, true}},
      {"EMPTY", {{'S', 1}}, {1, true, true}},
      {"EMPTY", {{'S', -1}}, {1, true, true}},
      {"EMPTY", {{'G', 1}}, {1, true, true}},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    Table t;
    ASSERT_TRUE(t.open(std::string(cases[i].table) + ".DBF", OpenMode::Shared));
    Where got = walk(t, cases[i].steps);
    EXPECT_EQ(got.recno, cases[i].at.recno) << "case " << i;
    EXPECT_EQ(got.bof, cases[i].at.bof) << "case " << i;
    EXPECT_EQ(got.eof, cases[i].at.eof) << "case " << i;
  }
  Table t;
  ASSERT_TRUE(t.open("THREE.DBF", OpenMode::Shared));
  // Opening already stands on the first record, so it can be read without goTop.
  EXPECT_EQ(t.field(0), "R1        ");
  ASSERT_TRUE(t.skip(5));
  EXPECT_EQ(t.field(0), std::string(10, ' '));  // the phantom record is blank
}

TEST(Table, DeletePackAndZap) {
  fs::testing::TempFolder tmp;
  makeTable("T.DBF", 5);
  Table t;
  ASSERT_TRUE(t.open("T.DBF", OpenMode::Exclusive));
  for (std::uint32_t r : {1u, 3u, 5u}) {
    ASSERT_TRUE(t.goTo(r));
    ASSERT_TRUE(t.markDeleted());
  }
  ASSERT_TRUE(t.goTo(3));
  EXPECT_TRUE(t.deleted());
  ASSERT_TRUE(t.recall());
  EXPECT_FALSE(t.deleted());
  EXPECT_EQ(t.recordCount(), 5u);  // deleted records still count
  // Records 1 and 5 are still marked after the recall of 3, so 2, 3 and 4 remain and move up.
  ASSERT_TRUE(t.pack());
  EXPECT_EQ(t.recno(), 1u);
  std::vector<std::string> left;
  for (; !t.eof(); (void)t.skip()) left.push_back(t.field(0).substr(0, 2));
  EXPECT_THAT(left, ::testing::ElementsAre("R2", "R3", "R4"));
  ASSERT_TRUE(t.close());
  // The file must shrink as well: a pack that only lowered the record count would leave the old
  // tail behind the end mark.
  EXPECT_EQ(fs::readFile("T.DBF", 1000).value().size(), 97 + 3 * 16 + 1u);

  ASSERT_TRUE(t.open("T.DBF", OpenMode::Exclusive));
  EXPECT_EQ(t.recordCount(), 3u);
  ASSERT_TRUE(t.zap());
  EXPECT_EQ(t.recordCount(), 0u);
  EXPECT_TRUE(t.eof() && t.bof());
  EXPECT_EQ(t.markDeleted().error().failure, Failure::Invalid);  // no current record
  ASSERT_TRUE(t.close());
  // After zap the whole file is its 97-byte header and one end mark, 98 bytes.
  EXPECT_EQ(fs::readFile("T.DBF", 1000).value(), fs::readFile("T.DBF", 97).value() + "\x1A");
}

// Reading ahead in blocks changes nothing a walk sees: every change of a record, an
// append, a pack or a zap shows at the next move, wherever the records lie in the block.
TEST(Table, ReadAheadSeesEveryChange) {
  fs::testing::TempFolder tmp;
  makeTable("T.DBF", 3000);  // more records than one block holds
  Table t;
  ASSERT_TRUE(t.open("T.DBF", OpenMode::Exclusive));
  ASSERT_TRUE(t.setReadAhead(true));
  // Gives five characters of the first field per record, a star if it is deleted, and a comma, so
  // one comparison covers order, content and flags.
  auto walk = [&] {
    std::string seen;
    for ((void)t.goTop(); !t.eof(); (void)t.skip()) seen += t.field(0).substr(0, 5) + (t.deleted() ? "*" : "") + ",";
    return seen;
  };
  // The numbers are those the records were created with, not their present positions: after the
  // pack, "NEW" is still given for i = 2 although it is now record 1. Padding to 5 matches the
  // text cut by walk.
  auto expected = [](int from, int to, const std::string& changed2) {
    std::string out;
    for (int i = from; i <= to; ++i) {
      std::string r = i == 2 && !changed2.empty() ? changed2 : "R" + std::to_string(i);
      r.resize(5, ' ');
      out += r + ",";
    }
    return out;
  };
  EXPECT_EQ(walk(), expected(1, 3000, ""));
  ASSERT_TRUE(t.goTo(2) && t.replace(0, "NEW"));
  // The jump to 2900 crosses almost the whole table, so coming back to record 2 shows that the
  // change outlives the block it was made in.
  ASSERT_TRUE(t.goTo(2900) && t.goTo(2));
  EXPECT_EQ(t.field(0).substr(0, 3), "NEW");
  EXPECT_EQ(walk(), expected(1, 3000, "NEW"));
  ASSERT_TRUE(t.goTo(1) && t.markDeleted() && t.pack());
  EXPECT_EQ(walk(), expected(2, 3000, "NEW"));
  ASSERT_TRUE(t.zap() && t.appendBlank() && t.replace(0, "Z1") && t.appendBlank() && t.replace(0, "Z2"));
  EXPECT_EQ(walk(), "Z1   ,Z2   ,");
  {
    fs::File in;
    // The temporary stream is destroyed at the end of this statement, which writes and closes the
    // file before it is opened for reading.
    std::ofstream("IN.TXT") << "A1\r\nA2\r\n";
    ASSERT_TRUE(in.openRead("IN.TXT"));
    ASSERT_TRUE(t.appendFrom(in));
  }
  EXPECT_EQ(walk(), "Z1   ,Z2   ,A1   ,A2   ,");
  // Changes held in the block reach the file at the flush.
  ASSERT_TRUE(t.goTo(3) && t.replace(0, "C3") && t.skip() && t.replace(0, "C4"));
  // Leaving record 4 stores C4; the close then has to write out whatever the block still holds.
  ASSERT_TRUE(t.goTop());
  ASSERT_TRUE(t.close());
  // A second Table reads the file itself, so nothing kept in memory by the first can hide a lost
  // write.
  Table again;
  ASSERT_TRUE(again.open("T.DBF", OpenMode::Shared));
  std::string seen;
  for ((void)again.goTop(); !again.eof(); (void)again.skip()) seen += again.field(0).substr(0, 2) + ",";
  EXPECT_EQ(seen, "Z1,Z2,C3,C4,");
}

TEST(Table, AnAppendThatCannotBeWrittenIsUndone) {
  fs::testing::TempFolder tmp;
  makeTable("T.DBF", 0);
  Table t;
  ASSERT_TRUE(t.open("T.DBF", OpenMode::Exclusive));
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  // Only the soft limit is lowered, since an unprivileged process could not raise the hard one
  // again. A 16-byte record at offset 97 would end at 113, past the limit of 98.
  small.rlim_cur = 97 + 1;  // the header and the end mark: no room for a record
  // By default SIGXFSZ ends the process; ignored, the write fails with EFBIG instead. It must be
  // ignored before the limit is lowered.
  const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  Status added = t.appendBlank();
  // The limit holds for the whole process, so it is lifted before any assertion can return from
  // the test or write output.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldSignal);
  ASSERT_FALSE(added);
  EXPECT_EQ(added.error().code, EFBIG);
  EXPECT_EQ(t.recordCount(), 0u);
  EXPECT_TRUE(t.eof() && t.bof());  // still an empty table to every loop
  // Another try appends that record, not a second one after it.
  ASSERT_TRUE(t.appendBlank());
  ASSERT_TRUE(t.replace(0, "R1"));
  ASSERT_TRUE(t.close());
  ASSERT_TRUE(t.open("T.DBF", OpenMode::Exclusive));
  EXPECT_EQ(t.recordCount(), 1u);
  EXPECT_EQ(t.field(0).substr(0, 2), "R1");
  ASSERT_TRUE(t.close());
}

}  // namespace
}  // namespace tavro::dbf
