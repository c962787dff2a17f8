// Interchange with an independent dBASE implementation: shapelib's command-line tools.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/dbf/table.h"
#include "platform/fs/testing/fixture.h"

namespace tavro::dbf {
namespace {

using ::testing::HasSubstr;

// Runs a fixed command line (file names are our own temporary ones) and gives stdout.
std::string run(const std::string& command) {
  // The command goes through the shell, which is why the callers can put a value with a blank in
  // single quotes: 'ab c' arrives as one argument.
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  // The pipe has been read to its end first, so the tool can't block on a full pipe. pclose gives
  // the tool's exit status, and a non-zero one fails the test. EXPECT is used because ASSERT can't
  // return from a function that gives a string.
  EXPECT_EQ(::pclose(pipe), 0) << command;
  return out;
}

TEST(Shapelib, WeReadTheirTables) {
  fs::testing::TempFolder tmp;
  run("dbfcreate THEIRS.DBF -s NAME 10 -n NUM 8 2");
  run("dbfadd THEIRS.DBF 'ab c' 12.5");
  run("dbfadd THEIRS.DBF xyz -3");
  Table t;
  // The tool wrote the name in capitals, so this open also needs the path mapping to find a file
  // whatever the case asked for.
  ASSERT_TRUE(t.open("theirs.dbf", OpenMode::Shared));
  ASSERT_EQ(t.fields().size(), 2u);
  EXPECT_EQ(t.fields()[0].type, FieldType::Character);
  EXPECT_EQ(t.fields()[1].type, FieldType::Numeric);
  EXPECT_EQ(t.fields()[1].decimals, 2);
  EXPECT_EQ(t.recordCount(), 2u);
  // field() gives the full stored width: four characters and six blanks make ten.
  EXPECT_EQ(t.field("NAME"), "ab c      ");
  EXPECT_EQ(t.number(1), 12.5);
  // open() already stands on record 1, so one skip reaches the second record.
  ASSERT_TRUE(t.skip());
  EXPECT_EQ(t.field("name"), "xyz       ");
  EXPECT_EQ(t.number(1), -3.0);
}

TEST(Shapelib, TheyReadOurTables) {
  fs::testing::TempFolder tmp;
  ASSERT_TRUE(Table::create("OURS.DBF", {{"NAME", FieldType::Character, 12},
                                         {"QTY", FieldType::Numeric, 6, 2},
                                         {"OK", FieldType::Logical, 1},
                                         {"WHEN", FieldType::Date, 8}}));
  {
    // The inner scope matters: the destructor writes the record count and drops the lock before
    // the tool reads the file. Until then the header on disk keeps the count it was created with.
    Table t;
    ASSERT_TRUE(t.open("OURS.DBF", OpenMode::Exclusive));
    ASSERT_TRUE(t.appendBlank());
    ASSERT_TRUE(t.replace(0, "first"));
    ASSERT_TRUE(t.setNumber(1, 1.5));
    ASSERT_TRUE(t.setLogical(2, true));
    ASSERT_TRUE(t.replace(3, "20240131"));
    // Appending first stores the pending changes of record 1.
    ASSERT_TRUE(t.appendBlank());
    ASSERT_TRUE(t.replace(0, "second"));
    ASSERT_TRUE(t.setNumber(1, -2.25));
    ASSERT_TRUE(t.markDeleted());
  }
  std::string header = run("dbfdump -h OURS.DBF");
  EXPECT_THAT(header, HasSubstr("Type=C/String, Title=`NAME', Width=12, Decimals=0"));
  EXPECT_THAT(header, HasSubstr("Type=N/Double, Title=`QTY', Width=6, Decimals=2"));
  std::string dump = run("dbfdump -r -m OURS.DBF");
  for (const char* expected : {"NAME: first", "QTY: 1.50", "OK: T", "WHEN: 20240131",
                               "NAME: second", "QTY: -2.25", "(DELETED)"})
    EXPECT_THAT(dump, HasSubstr(expected));
  // The tool counts records from 0, so "Record: 1" is the second one.
  EXPECT_THAT(dump, HasSubstr("Record: 1")) << "both records seen";
}

}  // namespace
}  // namespace tavro::dbf
