/*
 * Checks the conversion on the job's surface and the page limits on surfaces opened by printer
 * name. The fixture notes those names in `opened`.
 */
#include "engine/function_tags/printer_limits.h"

#include <gtest/gtest.h>

#include "engine/job/testing/drawing_fixture.h"

namespace tavro::engine {
namespace {

class PrinterLimits : public testing::DrawingJob {};

TEST_F(PrinterLimits, MillimetresBecomeRoundedPixels) {
  struct Case {
    Value axis;
    double mm;
    int pixels;
  } cases[] = {
      {Value("x"), 25.4, 600}, {Value("X"), 1, 24},  {Value("Y"), 1, 24},   {Value("y"), 30, 709},
      {Value("X"), -1, -24},   {Value("Z"), 10, 0},  {Value(""), 10, 0},    {Value("XY"), 10, 0},
      {Value(1), 10, 0},       {Value("X"), 0, 0},
  };
  // 30 mm on a 600 pixel inch is 708.7, hence 709, and -1 mm is -23.6, hence -24. An axis that is
  // a number gives 0 without a failure.
  for (const Case& c : cases) {
    std::vector<Value> args = {vars::lookup(jobvar::kPrinter).value(), c.axis, Value(c.mm)};
    EXPECT_EQ(MM2PIXELS(args), Value(c.pixels)) << c.mm;
  }
  std::vector<Value> noPrinter = {Value(), Value("X"), Value(1)};
  EXPECT_THROW(MM2PIXELS(noPrinter), RuntimeError);
}

// Rows and columns count from 0: 7016 / 100 leaves 70 whole lines, the last being 69, and 4961 /
// 60 leaves 82 characters, the last being 81. Landscape swaps the two sides.
TEST_F(PrinterLimits, LastRowAndColumnOfAnA4Page) {
  vars::declarePrivate("NMAXROW", Value(25));
  struct Case {
    Value landscape;
    Value printer;
    int row, column;
    const char* opened;
  } cases[] = {
      // A4 is 4961 by 7016 pixels; 100-pixel lines and 60-pixel characters.
      {Value(), Value(), 69, 81, ""},
      {Value(false), Value("HP"), 69, 81, "HP"},
      {Value(true), Value("HP"), 48, 115, "HP"},
      {Value(true), Value("NENHUMA"), -1, -1, "NENHUMA"},  // cannot be opened
  };
  for (const Case& c : cases) {
    opened.clear();
    std::vector<Value> args = {c.landscape, c.printer};
    EXPECT_EQ(MAXPROW(args, job), Value(c.row)) << c.opened;
    EXPECT_EQ(MAXPCOL(args, job), Value(c.column)) << c.opened;
    // One name for each routine, so neither reuses the other's surface.
    EXPECT_EQ(opened, (std::vector<std::string>{c.opened, c.opened}));
  }
  EXPECT_EQ(vars::lookup("NMAXROW"), Value(25));
  EXPECT_TRUE(rec.recorder->marks.empty());
}

}  // namespace
}  // namespace tavro::engine
