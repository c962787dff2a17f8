// Function tags and the duplex tags reached from report lines through the job's line
// loop, as a report prints them.
#include <gtest/gtest.h>

#include "engine/function_tags/function_tags.h"
#include "engine/job/testing/job_fixture.h"

namespace tavro::engine {
namespace {

using printing::Mark;

class FunctionTagsInAJob : public testing::JobTest {
 protected:
  void SetUp() override {
    JobTest::SetUp();
    job.functionTag = runFunctionTag;
    registerDrawingRoutines(job);
  }
  static std::vector<Mark> only(const std::vector<Mark>& marks, Mark::Kind kind) {
    std::vector<Mark> out;
    for (const Mark& m : marks)
      if (m.kind == kind) out.push_back(m);
    return out;
  }
};

TEST_F(FunctionTagsInAJob, TextAfterABoxStartsAtTheCellTheTextEndedIn) {
  auto marks = printLines({"[ARIAL]Total geral[*BOX(10,100,4940,200)]x"});
  auto texts = only(marks, Mark::Kind::Text), boxes = only(marks, Mark::Kind::Box);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(std::tuple(boxes[0].x, boxes[0].y, boxes[0].x2, boxes[0].y2), std::tuple(10, 100, 4940, 200));
  ASSERT_EQ(texts.size(), 2u);
  const int cell = texts[1].charWidth;
  EXPECT_EQ(texts[1].text, "x");
  EXPECT_EQ(texts[1].x, texts[0].x2 / cell * cell);
  EXPECT_LT(texts[1].x, texts[0].x2);
}

TEST_F(FunctionTagsInAJob, AnEmptyFunctionTagInTheLineDoesNothing) {
  auto marks = printLines({"a[*]b"});
  ASSERT_EQ(marks.size(), 4u);  // page start, a, b, page end
  EXPECT_EQ(only(marks, Mark::Kind::Text)[1].text, "b");
}

TEST_F(FunctionTagsInAJob, DuplexAfterAFormFeedStartsThePageBelowTheTopLines) {
  auto marks = printLines({"[LS8]pagina 1\x0C[DUPLEXV]pagina 2"}, "TAVRO.CFG[2,0,0,0MARGEM]");
  auto texts = only(marks, Mark::Kind::Text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1].text, "pagina 2");
  EXPECT_EQ(texts[1].page, 2);
  EXPECT_EQ(texts[1].y, 2 * 75);  // the two top lines at the height of [LS8]
  EXPECT_EQ(only(marks, Mark::Kind::PageStart).size(), 2u);
  EXPECT_EQ(recorder->job.duplex, 2);
}

}  // namespace
}  // namespace tavro::engine
