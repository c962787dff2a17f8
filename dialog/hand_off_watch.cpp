/*
 * Wraps the callbacks handed to an entry so that an end call can learn what became of its report.
 * A HandOffWatch publishes its notes through one pointer, and services passed through watchedEntry
 * or watchedSheet meanwhile write into them as they run. reportOutcome then reduces the notes to
 * one result. The wrappers keep a reference to the notes, so they must not be called once the
 * watch is gone.
 */
#include "dialog/hand_off_watch.h"

#include "engine/job/job_services.h"
#include "frontend/print_entry.h"

namespace tavro::dialog {
namespace {

HandOffSeen* gWatched = nullptr;

// Makes `service` note what it gives back in `seen`, when there is a service.
template <class R, class... Args>
void noting(std::function<R(Args...)>& service, std::optional<R>& seen) {
  if (!service) return;
  // `next` copies the old function before the assignment replaces it, so the wrapper calls the
  // original and not itself.
  service = [&seen, next = service](Args... args) {
    seen = next(args...);
    return *seen;
  };
}

// Makes `written` note the document in `seen` too.
void notingDocument(printing::DocumentWritten& written, HandOffSeen& seen) {
  // Wrapped even when empty, so the document is noted with no other listener.
  written = [&seen, next = written](const printing::Delivery& delivery) {
    seen.document = delivery.written;
    if (next) next(delivery);
  };
}

}  // namespace

HandOffWatch::HandOffWatch() { gWatched = &seen_; }

HandOffWatch::~HandOffWatch() { gWatched = nullptr; }

HandOffSeen* watchedHandOff() { return gWatched; }

frontend::EntryServices watchedEntry(frontend::EntryServices entry) {
  if (!gWatched) return entry;
  noting(entry.print, gWatched->print);
  noting(entry.view, gWatched->viewed);
  engine::JobServices& job = entry.job;
  if (job.message)
    job.message = [&seen = *gWatched, next = job.message](const std::vector<std::string>& lines) {
      // Each box replaces the one before, so the last message remains.
      seen.message.clear();
      for (const std::string& line : lines) seen.message += (seen.message.empty() ? "" : " ") + line;
      next(lines);
    };
  notingDocument(job.written, *gWatched);
  return entry;
}

spreadsheet::XlEntryServices watchedSheet(spreadsheet::XlEntryServices sheet) {
  if (!gWatched) return sheet;
  noting(sheet.build, gWatched->workbook);
  notingDocument(sheet.written, *gWatched);
  return sheet;
}

ReportOutcome reportOutcome(const Value& destination, const HandOffSeen& seen, bool ended) {
  using enum ReportOutcome;
  if (ended) return NotPrinted;
  if (destination.isNil()) return Cancelled;
  const double d = destination.asNumber();
  // An entry that tells nothing (an application's own) took the report as asked.
  if (seen.returned && seen.returned->isLogical() && !seen.returned->asBool()) return NotPrinted;
  if (seen.workbook) {
    if (*seen.workbook == spreadsheet::XlsOutcome::NotStarted) return NotPrinted;
    // A kept workbook is the wanted result for destination 4 alone; for 2 it means nothing was
    // printed.
    if (*seen.workbook == spreadsheet::XlsOutcome::Kept) return d == 4 ? Kept : NotPrinted;
    return d == 1 ? Shown : Printed;
  }
  if (seen.print) {
    if (*seen.print == engine::PrintEnd::Cancelled) return Declined;
    return *seen.print == engine::PrintEnd::Printed ? Printed : NotPrinted;
  }
  if (seen.viewed) return *seen.viewed ? Shown : NotPrinted;
  // Nothing was noted: 4 still counts as kept, while 2 counts as printed if an entry was called.
  if (d == 4 || seen.entry.empty()) return d == 4 ? Kept : NotPrinted;
  return d == 1 ? Shown : Printed;
}

}  // namespace tavro::dialog
