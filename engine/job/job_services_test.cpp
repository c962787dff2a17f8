#include "engine/job/job_services.h"

#include <gtest/gtest.h>

#include "console/colour.h"
#include "console/keys.h"
#include "console/testing/widget_terminal.h"

namespace tavro::engine {
namespace {

using MessageBox = console::WidgetTest;

// The row of the open box that holds `text`, or -1.
int rowWith(const console::Shot& shot, const std::string& text) {
  for (int r = 0; r < static_cast<int>(shot.cells.size()) / shot.cols; ++r)
    if (shot.text(r, 0, shot.cols - 1).find(text) != std::string::npos) return r;
  return -1;
}

TEST_F(MessageBox, DefaultShowsTheChoiceBoxWithOk) {
  const std::string before = con().save();
  keys({key::Enter});
  ::testing::internal::CaptureStderr();
  systemJobServices().message({"Falha ao iniciar documento.", "segunda"});
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "a box that was answered is not repeated";
  ASSERT_EQ(term->shots.size(), 1u);
  const console::Shot& open = term->shots[0];
  const int row = rowWith(open, "Falha ao iniciar documento.");
  ASSERT_GE(row, 0);
  EXPECT_EQ(rowWith(open, "segunda"), row + 1);
  const int ok = rowWith(open, " Ok ");
  ASSERT_GT(ok, row + 1) << "the button below the lines";
  const size_t col = open.text(ok, 0, open.cols - 1).find(" Ok ");
  EXPECT_EQ(open.attrs(ok, static_cast<int>(col), static_cast<int>(col) + 3), attrs(console::pairAttribute("W+/B"), 4));
  EXPECT_EQ(con().save(), before);
}

TEST_F(MessageBox, UnansweredBoxGoesToStandardError) {
  ::testing::internal::CaptureStderr();
  systemJobServices().message({"Nao existe impressora com o nome \"X\""});
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Nao existe impressora com o nome \"X\"\n");
}

}  // namespace
}  // namespace tavro::engine
