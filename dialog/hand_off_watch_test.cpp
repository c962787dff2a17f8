/*
 * Checks that a watch notes what services do when they were handed on during its life, and that
 * the original callbacks still run. Each test wraps one set of services before the watch exists
 * and another after, then calls both and compares the notes.
 */
#include "dialog/hand_off_watch.h"

#include <gtest/gtest.h>

namespace tavro::dialog {
namespace {

// A build that counts its calls and reports a document through the `written` it is passed. The
// counter is held by reference and must outlive the services.
spreadsheet::XlEntryServices building(spreadsheet::XlsOutcome made, int& calls) {
  spreadsheet::XlEntryServices sheet;
  sheet.build = [made, &calls](const Value&, const Value&, const Value&, const Value&, const Value&, const Value&,
                                const printing::DocumentWritten& written) {
    ++calls;
    if (written) written({"/tmp/rel.pdf", std::nullopt, 1});
    return made;
  };
  return sheet;
}

TEST(HandOffWatch, TheRunningWatchNotesTheWorkbookBuildItWasHanded) {
  int calls = 0;
  // With no watch yet this comes back unwrapped, and a watch begun later does not change it.
  const spreadsheet::XlEntryServices unwatched = watchedSheet(building(spreadsheet::XlsOutcome::Kept, calls));
  {
    HandOffWatch watch;
    // Handed on before the watch began: nothing to note.
    EXPECT_EQ(unwatched.build({}, {}, {}, {}, {}, {}, unwatched.written), spreadsheet::XlsOutcome::Kept);
    EXPECT_FALSE(watch.seen().workbook);
    EXPECT_EQ(watch.seen().document, "");
    const spreadsheet::XlEntryServices sheet = watchedSheet(building(spreadsheet::XlsOutcome::NotStarted, calls));
    // Passing sheet.written, the wrapped callback, is what gets the document into the notes.
    EXPECT_EQ(sheet.build({}, {}, {}, {}, {}, {}, sheet.written), spreadsheet::XlsOutcome::NotStarted);
    ASSERT_TRUE(watch.seen().workbook);
    EXPECT_EQ(*watch.seen().workbook, spreadsheet::XlsOutcome::NotStarted);
    EXPECT_EQ(watch.seen().document, "/tmp/rel.pdf");
  }
  // One call from each set: the watched build reached the original too.
  EXPECT_EQ(calls, 2);
  // No build, nothing wrapped.
  EXPECT_FALSE(watchedSheet({}).build);
}

TEST(HandOffWatch, TheRunningWatchNotesTheJobsMessagesAndDocuments) {
  std::vector<std::string> shown, told;
  frontend::EntryServices entry;
  // Both callbacks record what reaches them, to show that wrapping does not swallow the call.
  entry.job.message = [&](const std::vector<std::string>& lines) { shown = lines; };
  entry.job.written = [&](const printing::Delivery& delivery) { told.push_back(delivery.written); };
  const frontend::EntryServices unwatched = watchedEntry(entry);
  HandOffWatch watch;
  unwatched.job.message({"antes"});
  EXPECT_EQ(watch.seen().message, "") << "handed on before the watch began";
  const frontend::EntryServices watched = watchedEntry(entry);
  watched.job.message({"Falha ao iniciar", "documento."});
  watched.job.written({"/tmp/rel.pdf", std::nullopt, 1});
  // The two lines are joined with one space, while the original callback still gets them apart.
  EXPECT_EQ(watch.seen().message, "Falha ao iniciar documento.");
  EXPECT_EQ(watch.seen().document, "/tmp/rel.pdf");
  EXPECT_EQ(shown, (std::vector<std::string>{"Falha ao iniciar", "documento."})) << "still shown";
  EXPECT_EQ(told, (std::vector<std::string>{"/tmp/rel.pdf"})) << "still told";
}

}  // namespace
}  // namespace tavro::dialog
