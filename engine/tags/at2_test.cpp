/*
 * Runs at2 over one table of slices, including starts and lengths out of range.
 */
#include "engine/tags/at2.h"

#include <gtest/gtest.h>

namespace tavro::engine {
namespace {

TEST(At2, FindsTheNeedleInsideTheSlice) {
  const struct {
    const char* needle;
    const char* text;
    long start, length, position;
  } cases[] = {
      {"[", "ab[cd", 2, 3, 2},   {"[", "ab[cd", 1, 0, 3},  {"", "ab[cd", 0, 0, 0},
      {"d", "ab[cd", 2, 3, 0},   {"d", "ab[cd", 4, 100, 2}, {"a", "ab[cd", 0, 0, 1},
      {"a", "ab[cd", 9, 0, 0},   {"cd", "ab[cd", 3, 2, 0},  {"[", "ab[cd", -5, -1, 3},
      // Starts past the third character count from the slice's first character.
      {"e", "abcdefgh", 4, 0, 2}, {"e", "abcdefgh", 5, 2, 1}, {"d", "abcdefgh", 4, 1, 1},
      {"d", "abcdefgh", 5, 0, 0}, {"h", "abcdefgh", 8, 1, 1}, {"h", "abcdefgh", 9, 0, 0},
      {"fg", "abcdefgh", 6, 2, 1}, {"fg", "abcdefgh", 6, 1, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(at2(c.needle, c.text, c.start, c.length), c.position)
        << c.needle << " " << c.start << " " << c.length;
}

}  // namespace
}  // namespace tavro::engine
