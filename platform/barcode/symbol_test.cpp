/*
 * Checks where Symbol::draw places its rectangles, and that a failed symbol places none. The tests
 * build their symbols directly, without an encoder, and look at the sink calls that drawCalls
 * records in order.
 */
#include "platform/barcode/symbol.h"

#include "platform/barcode/wide_narrow.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavro::barcode {
namespace {

struct Call {
  double x, y, width, height;
};

std::vector<Call> drawCalls(const Symbol& s, double x, double y, double mw, double rh,
                            EncodeFailure* failure = nullptr) {
  std::vector<Call> calls;
  const EncodeFailure e =
      s.draw([&](double cx, double cy, double w, double h) { calls.push_back({cx, cy, w, h}); }, x, y, mw, rh);
  if (failure) *failure = e;
  return calls;
}

void expectCalls(const std::vector<Call>& got, const std::vector<Call>& want) {
  // A fatal failure leaves this helper at once, so the loop below cannot index past the shorter
  // list; the calling test goes on.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    // Exact: the positions are module index times module width, nothing accumulated.
    EXPECT_EQ(got[i].x, want[i].x) << i;
    EXPECT_EQ(got[i].y, want[i].y) << i;
    EXPECT_EQ(got[i].width, want[i].width) << i;
    EXPECT_EQ(got[i].height, want[i].height) << i;
  }
}

TEST(SymbolDraw, MaximalRunsRowByRowFromTheTopLeft) {
  // The third row has no dark module and gives no call, yet it keeps its place: the last row still
  // lies at y + 3 * rh.
  const Symbol s = Symbol::fromModules({"0110111", "1000001", "0000000", "1111111"}, "x");
  const double mw = 7.2, rh = 21.6, x = 300, y = 100.5;
  expectCalls(drawCalls(s, x, y, mw, rh),
              {{x + 1 * mw, y, 2 * mw, rh},
               {x + 4 * mw, y, 3 * mw, rh},
               {x, y + rh, mw, rh},
               {x + 6 * mw, y + rh, mw, rh},
               {x, y + 3 * rh, 7 * mw, rh}});
  EXPECT_EQ(s.widthInModules(), 7);
}

TEST(SymbolDraw, WideElementsAtTwoAndAHalfLieOnHalfModules) {
  // bar n, space n, bar w, space w, bar n
  int width = 0;
  // The elements take 2 + 2 + 5 + 5 + 2 = 16 half modules, with bars starting at halves 0, 4 and
  // 14, that is at modules 0, 2 and 7.
  const Symbol s({relayElements("1011001", 5, width)}, width, "x");
  EXPECT_EQ(width, 16);
  const double mw = 3.6;
  expectCalls(drawCalls(s, 10, 20, mw, 230.4),
              {{10, 20, mw, 230.4}, {10 + 2 * mw, 20, 2.5 * mw, 230.4}, {10 + 7 * mw, 20, mw, 230.4}});
}

TEST(SymbolDraw, FailedSymbolDrawsNothingAndReportsItsError) {
  const Symbol s = Symbol::failed(EncodeFailure::WrongCheckDigit, "check digit");
  EncodeFailure failure = EncodeFailure::None;
  EXPECT_TRUE(drawCalls(s, 0, 0, 1, 1, &failure).empty());
  EXPECT_EQ(failure, EncodeFailure::WrongCheckDigit);
  EXPECT_FALSE(s.ok());
  EXPECT_EQ(s.code(), "");
}

}  // namespace
}  // namespace tavro::barcode
