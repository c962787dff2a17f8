#include "dialog/hand_off_watch.h"

#include <gtest/gtest.h>

namespace tavro::dialog {
namespace {

spreadsheet::XlEntryServices building(spreadsheet::XlsOutcome made, int& calls) {
  spreadsheet::XlEntryServices sheet;
  sheet.build = [made, &calls](const Value&, const Value&, const Value&, const Value&, const Value&, const Value&) {
    ++calls;
    return made;
  };
  return sheet;
}

TEST(HandOffWatch, TheRunningWatchNotesTheWorkbookBuildItWasHanded) {
  int calls = 0;
  const spreadsheet::XlEntryServices unwatched = watchedSheet(building(spreadsheet::XlsOutcome::Kept, calls));
  {
    HandOffWatch watch;
    // Handed on before the watch began: nothing to note.
    EXPECT_EQ(unwatched.build({}, {}, {}, {}, {}, {}), spreadsheet::XlsOutcome::Kept);
    EXPECT_FALSE(watch.seen().workbook);
    const spreadsheet::XlEntryServices sheet = watchedSheet(building(spreadsheet::XlsOutcome::NotStarted, calls));
    EXPECT_EQ(sheet.build({}, {}, {}, {}, {}, {}), spreadsheet::XlsOutcome::NotStarted);
    ASSERT_TRUE(watch.seen().workbook);
    EXPECT_EQ(*watch.seen().workbook, spreadsheet::XlsOutcome::NotStarted);
  }
  EXPECT_EQ(calls, 2);
  // No build, nothing wrapped.
  EXPECT_FALSE(watchedSheet({}).build);
}

}  // namespace
}  // namespace tavro::dialog
