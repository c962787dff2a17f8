/*
 * Checks line splitting on real files in a temporary folder: which bytes end a line, lines that
 * span several reads, and a file that is not there. readAll() writes the content, reads it to the
 * end and hands back the lines and the rest for comparison.
 */
#include "platform/fs/line_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>

#include "platform/fs/files.h"
#include "platform/fs/testing/fixture.h"

namespace tavro::fs {
namespace {

struct Read {
  std::vector<std::string> lines;
  std::string rest;
};

Read readAll(const std::string& content) {
  // Written as IN.TXT but opened as in.txt, so on a case-sensitive file system the open must find
  // a name in another letter case.
  EXPECT_TRUE(writeFile("IN.TXT", content));
  LineReader reader;
  EXPECT_TRUE(reader.open("in.txt"));
  Read out;
  std::string line;
  while (reader.next(line)) out.lines.push_back(line);
  EXPECT_TRUE(reader.status());
  out.rest = reader.rest();
  EXPECT_FALSE(reader.next(line));  // stays at the end
  return out;
}

TEST(LineReader, OnlyCrLfEndsALine) {
  testing::TempFolder tmp;
  using V = std::vector<std::string>;
  struct Case { std::string in; V lines; std::string rest; };
  // Strings holding a NUL take an explicit length, as a plain literal would stop there: 8 bytes of
  // text, CR, LF and 1A make 11.
  const Case cases[] = {
      {"", {}, ""},
      {"a\r\nb\r\n", {"a", "b"}, ""},
      {"a\r\nlast", {"a"}, "last"},
      {"lone\rcr\r\n", {"lone\rcr"}, ""},
      {"lone\nlf\r\n", {"lone\nlf"}, ""},
      {"lf cr\n\r\n", {"lf cr\n"}, ""},
      {"\r\r\n\r\n", {"\r", ""}, ""},
      {"end\r", {}, "end\r"},
      {std::string("nul\0byte\r\n\x1A", 11), {std::string("nul\0byte", 8)}, "\x1A"},
      {"a\r\nb", {"a"}, "b"},
      {"a\rb\nc\n\r\r\n", {"a\rb\nc\n\r"}, ""},
      {"\r\n\r\n", {"", ""}, ""},
      {"\n", {}, "\n"},
      {"a\r", {}, "a\r"},
  };
  for (const Case& c : cases) {
    Read got = readAll(c.in);
    EXPECT_EQ(got.lines, c.lines) << ::testing::PrintToString(c.in);
    EXPECT_EQ(got.rest, c.rest) << ::testing::PrintToString(c.in);
  }
}

TEST(LineReader, LinesLongerThanTheReadBuffer) {
  testing::TempFolder tmp;
  // 200000 bytes exceed three 65536-byte chunks (196608), so the line is put together over several
  // fills.
  const std::string longLine(200000, 'x');
  // The CR of the first line end falls on the last byte of the first 64 KiB read.
  const std::string edge(65535, 'y');
  Read got = readAll(edge + "\r\n" + longLine + "\r\n" + longLine);
  ASSERT_EQ(got.lines.size(), 2u);
  EXPECT_EQ(got.lines[0], edge);
  EXPECT_EQ(got.lines[1], longLine);
  EXPECT_EQ(got.rest, longLine);
}

// A failed open() leaves the reader finished, so next() returns false without reading and rest()
// stays empty.
TEST(LineReader, MissingFileIsAnError) {
  testing::TempFolder tmp;
  LineReader reader;
  EXPECT_EQ(reader.open("absent.txt").error().code, ENOENT);
  std::string line;
  EXPECT_FALSE(reader.next(line));
  EXPECT_EQ(reader.rest(), "");
}

}  // namespace
}  // namespace tavro::fs
