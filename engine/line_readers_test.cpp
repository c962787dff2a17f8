/*
 * Runs both line readers over in-memory streams and compares the lines they give, plus, for
 * CrLfLineReader, the unterminated remainder.
 */
#include "engine/line_readers.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace tavro::engine {
namespace {

using Lines = std::vector<std::string>;

// Every line the reader gives; `rest` receives what it leaves in the line at the end.
template <class Reader>
Lines readAll(const std::string& input, std::string* rest = nullptr) {
  std::istringstream in(input);
  Reader reader(in);
  Lines lines;
  std::string line;
  while (reader.next(line)) lines.push_back(line);
  // After the final false, `line` still holds what the reader left there.
  if (rest) *rest = line;
  return lines;
}

// In the third row LF CR ends nothing: the first CR stays in the line and the second pairs with
// the last LF.
TEST(CrLfLineReader, OnlyCrLfEndsALine) {
  const struct {
    std::string input;
    Lines lines;
    std::string rest;
  } cases[] = {
      {"a\r\nb\r\n", {"a", "b"}, ""},
      {"a\r\nb", {"a"}, "b"},
      {"a\rb\nc\n\r\r\n", {"a\rb\nc\n\r"}, ""},
      {"\r\n\r\n", {"", ""}, ""},
      {"", {}, ""},
      {"\n", {}, "\n"},
      {"a\r", {}, "a\r"},
  };
  for (const auto& c : cases) {
    std::string rest;
    EXPECT_EQ(readAll<CrLfLineReader>(c.input, &rest), c.lines) << c.input;
    EXPECT_EQ(rest, c.rest) << c.input;
  }
}

// An unclosed quote swallows the later line ends. When a pair directly follows a line of exactly
// kMaxLine characters, it ends that line and adds no empty one; a second pair does.
TEST(QuotedLineReader, EndsLinesAtEitherPairOutsideQuotes) {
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
  for (const auto& c : cases) EXPECT_EQ(readAll<QuotedLineReader>(c.input), c.lines) << c.input.substr(0, 40);
}

}  // namespace
}  // namespace tavro::engine
