/*
 * Checks the address parsers and columnName against fixed examples, mostly at the edges of the
 * sheet and on malformed text.
 */
#include "platform/automation/address.h"

#include <gtest/gtest.h>

namespace tavro::automation {
namespace {

TEST(Address, Areas) {
  struct Case {
    const char* text;
    std::optional<Area> area;
  };
  // The limits are tried from both sides: "XFD" is column 16384 and accepted, "XFE" is 16385 and
  // refused. "C5:A1" shows that the corners are put in order, and "A01" that a zero before the row
  // number is harmless.
  const Case cases[] = {
      {"A1", Area{1, 1, 1, 1}},
      {"b3", Area{3, 2, 3, 2}},
      {"$A$3:$C$3", Area{3, 1, 3, 3}},
      {"C5:A1", Area{1, 1, 5, 3}},
      {"XFD1048576", Area{kMaxRow, kMaxColumn, kMaxRow, kMaxColumn}},
      {"AA10", Area{10, 27, 10, 27}},
      {"XFE1", std::nullopt},
      {"A1048577", std::nullopt},
      {"A0", std::nullopt},
      {"A01", Area{1, 1, 1, 1}},
      {"1A", std::nullopt},
      {"A", std::nullopt},
      {"A1:", std::nullopt},
      {"A1:B", std::nullopt},
      {"A1 ", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parseArea(c.text), c.area) << c.text;
}

TEST(Address, TitleRowsAndColumnNames) {
  EXPECT_EQ(parseRows("$1:$3"), std::make_pair(1, 3));
  EXPECT_EQ(parseRows("4:2"), std::make_pair(2, 4));
  EXPECT_EQ(parseRows("$1"), std::nullopt);
  EXPECT_EQ(parseRows("$A:$B"), std::nullopt);
  EXPECT_EQ(columnName(1), "A");
  EXPECT_EQ(columnName(26), "Z");
  EXPECT_EQ(columnName(27), "AA");
  EXPECT_EQ(columnName(kMaxColumn), "XFD");
}

}  // namespace
}  // namespace tavro::automation
