/*
 * Feeds byte strings to QuotedLineReader and compares the full list of lines, covering pairs, lone
 * characters, quotes and the length limit.
 */
#include "engine/preparation/quoted_line_reader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace tavro::engine {
namespace {

using Lines = std::vector<std::string>;

// Every line the reader gives.
Lines readAll(const std::string& input) {
  std::istringstream in(input);
  QuotedLineReader reader(in);
  Lines lines;
  std::string line;
  while (reader.next(line)) lines.push_back(line);
  return lines;
}

TEST(QuotedLineReader, EndsLinesAtEitherPairOutsideQuotes) {
  // A line of exactly the limit is cut at once, so the pair right after it must add no empty line;
  // only a second pair does, giving limit, "" and "b".
  const std::string limit(QuotedLineReader::kMaxLine, 'x');
  const struct {
    std::string input;
    Lines lines;
  } cases[] = {
      {"a\r\nb", {"a", "b"}},
      {"a\n\rb\r\n", {"a", "b"}},
      {"a\rb\nc", {"a\rb\nc"}},
      {"\"x\r\ny\"\r\nz", {"\"x\r\ny\"", "z"}},
      {"\"open\r\nrest", {"\"open\r\nrest"}},
      {"\r\n\r\n", {"", ""}},
      {"", {}},
      {limit + "yz\r\nb", {limit, "yz", "b"}},
      {limit + "\r\nb", {limit, "b"}},
      {limit + "\r\n\r\nb", {limit, "", "b"}},
  };
  for (const auto& c : cases) EXPECT_EQ(readAll(c.input), c.lines) << c.input.substr(0, 40);
}

}  // namespace
}  // namespace tavro::engine
