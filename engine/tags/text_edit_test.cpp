#include "engine/tags/text_edit.h"

#include <gtest/gtest.h>

namespace tavro::engine {
namespace {

TEST(RemoveAll, RemovesEveryOccurrenceWithoutRescanning) {
  EXPECT_EQ(removeAll("[[B]B]", "[B]"), "[B]");
  EXPECT_EQ(removeAll("aXXbX", "X"), "ab");
  EXPECT_EQ(removeAll("abc", ""), "abc");
  EXPECT_EQ(removeAll("", "X"), "");
}

}  // namespace
}  // namespace tavro::engine
