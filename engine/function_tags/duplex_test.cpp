/*
 * Calls DUPLEX39 on a recording surface in three situations: with a page start pending, on a page
 * with output, and before any output. Job variables supply the top lines, pitch and quality, and
 * the recorder shows the pages and job settings that result.
 */
#include "engine/function_tags/duplex.h"

#include <gtest/gtest.h>

#include "engine/job/testing/drawing_fixture.h"

namespace tavro::engine {
namespace {

using Kind = printing::Mark::Kind;

class Duplex : public testing::DrawingJob {
 protected:
  // Font set, background mode and quality start at values other than those the tag should bring,
  // so a step left out would show.
  void SetUp() override {
    vars::assign(jobvar::kTop, Value(3));
    vars::assign(jobvar::kPitch, Value(12));
    vars::assign(jobvar::kQuality, Value(-1));
    surface().SetPrintQuality(-4);
    surface().LineHeight(80);
    surface().SetFont({.charset = 2});
    surface().SetBkMode(2);
  }
  void duplex(Value mode) {
    std::vector<Value> args = {mode};
    DUPLEX39(args);
  }
};

TEST_F(Duplex, TheNextPageStartsWithTheModeAfterTheTopLines) {
  surface().TextOut("pagina 1");
  surface().EndPage(false);  // the page end of the job: a page start is pending
  duplex(Value(2));
  // Three top lines of 80 pixels: one NewLine, then a single step of (3 - 1) * 80, 240 in all.
  EXPECT_EQ(std::pair(surface().PosX(), surface().PosY()), std::pair(surface().LeftMargin(), surface().TopMargin() + 240));
  EXPECT_EQ(surface().LineHeight(), 80);
  EXPECT_EQ(surface().FontWidth(), std::pair(1, 12));
  EXPECT_EQ(surface().charset(), 255);
  EXPECT_EQ(surface().bkMode(), 1);
  EXPECT_EQ(vars::lookup(jobvar::kMaxRow), Value(surface().MaxRow()));
  surface().TextOut("pagina 2");
  ASSERT_TRUE(surface().Destroy());
  auto texts = rec.recorder->texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1].page, 2);
  EXPECT_EQ(marks(Kind::PageStart).size(), 2u);
  EXPECT_EQ(rec.recorder->job.duplex, 2);
  EXPECT_EQ(rec.recorder->job.quality, -4);  // NTINTA waits for the page after
}

TEST_F(Duplex, OnAPageWithOutputTheTagEndsItFirst) {
  // No EndPage here, unlike the test above: the tag itself has to close page 1.
  surface().TextOut("pagina 1");
  duplex(Value(3));
  surface().TextOut("pagina 2");
  ASSERT_TRUE(surface().Destroy());
  auto texts = rec.recorder->texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(std::pair(texts[0].page, texts[1].page), std::pair(1, 2));
  EXPECT_EQ(rec.recorder->job.duplex, 3);
}

TEST_F(Duplex, AnEmptyPageMakesNoSheet) {
  duplex(Value(1));  // before any output
  surface().TextOut("pagina 1");
  ASSERT_TRUE(surface().Destroy());
  EXPECT_EQ(marks(Kind::PageStart).size(), 1u);
}

TEST_F(Duplex, HugeTopMarginsAndBadCallsFailCleanly) {
  vars::assign(jobvar::kTop, Value(2e9));
  // The margin is moved over in one jump, which puts the row beyond the last one.
  duplex(Value(2));  // one step, no loop
  EXPECT_GT(surface().PRow(), surface().MaxRow());
  // The argument is converted before the page is started, so a bad mode raises its error without
  // touching the surface.
  EXPECT_THROW(duplex(Value("V")), RuntimeError);
  vars::assign(jobvar::kPrinter, Value());
  EXPECT_THROW(duplex(Value(2)), RuntimeError);
}

}  // namespace
}  // namespace tavro::engine
