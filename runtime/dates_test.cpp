/*
 * Checks the date functions against known day numbers, text pairs and a fixed clock. Since format,
 * epoch and clock are process-wide, the fixture puts the start-up values back after each test,
 * which keeps the tests independent of their order.
 */
#include "runtime/dates.h"

#include <gtest/gtest.h>

namespace tavro {
namespace {

class Dates : public ::testing::Test {
 protected:
  void TearDown() override {
    dates::setFormat("mm/dd/yy");
    dates::setEpoch(1900);
    dates::setClock(nullptr);
  }
};

TEST_F(Dates, DayNumbersAreJulianDays) {
  EXPECT_EQ(dates::fromYmd(2000, 1, 1), 2451545);
  EXPECT_EQ(dates::fromYmd(2024, 2, 29) - dates::fromYmd(2024, 2, 28), 1);
  EXPECT_EQ(dates::fromYmd(2023, 2, 29), 0);
  EXPECT_EQ(dates::fromYmd(2024, 13, 1), 0);
  dates::Ymd d = dates::toYmd(dates::fromYmd(1999, 12, 31));
  EXPECT_EQ(d.year, 1999);
  EXPECT_EQ(d.month, 12);
  EXPECT_EQ(d.day, 31);
}

TEST_F(Dates, TextFollowsTheCurrentFormat) {
  long d = dates::fromYmd(2024, 3, 12);
  EXPECT_EQ(dates::toText(d), "03/12/24");  // start-up format
  // A two-digit year need not survive the round trip: 2024 is written as 24 and reads back as
  // 1924.
  EXPECT_EQ(dates::fromText("03/12/24"), dates::fromYmd(1924, 3, 12));  // epoch 1900
  dates::setFormat("dd/mm/yy");
  dates::setEpoch(1980);
  EXPECT_EQ(dates::toText(d), "12/03/24");
  struct Case { const char* text; long day; };
  // 80 and 79 lie on either side of the epoch's wrap. "31/02/24" parses but fails in fromYmd; the
  // last three run out of digits.
  const Case cases[] = {
      {"12/03/24", d},
      {"01/01/80", dates::fromYmd(1980, 1, 1)},
      {"31/12/79", dates::fromYmd(2079, 12, 31)},
      {"12/03/2024", d},
      {"31/02/24", 0},
      {"  /  /  ", 0},
      {"", 0},
      {"ab", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(dates::fromText(c.text), c.day) << c.text;
  EXPECT_EQ(dates::toText(0), "  /  /  ");
  dates::setFormat("dd/mm/yyyy");
  EXPECT_EQ(dates::toText(d), "12/03/2024");
}

TEST_F(Dates, TodayComesFromTheClock) {
  long fixed = dates::fromYmd(2024, 6, 1);
  dates::setClock([fixed] { return fixed; });
  EXPECT_EQ(dates::today(), fixed);
  // 2024 is a leap year: 31 + 29 + 31 + 30 + 31 = 152.
  EXPECT_EQ(dates::daysBetween(dates::fromYmd(2024, 1, 1), dates::today()), 152);
  dates::setClock(nullptr);
  EXPECT_GT(dates::today(), dates::fromYmd(2020, 1, 1));
}

}  // namespace
}  // namespace tavro
