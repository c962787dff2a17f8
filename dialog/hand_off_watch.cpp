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
  service = [&seen, next = service](Args... args) {
    seen = next(args...);
    return *seen;
  };
}

}  // namespace

HandOffWatch::HandOffWatch() : saved_(engine::jobServices()) {
  gWatched = &seen_;
  engine::JobServices& job = engine::jobServices();
  if (job.message)
    job.message = [this, next = job.message](const std::vector<std::string>& lines) {
      seen_.message.clear();
      for (const std::string& line : lines) seen_.message += (seen_.message.empty() ? "" : " ") + line;
      next(lines);
    };
  job.written = [this, next = job.written](const printing::Delivery& delivery) {
    seen_.document = delivery.written;
    if (next) next(delivery);
  };
}

HandOffWatch::~HandOffWatch() {
  engine::jobServices() = std::move(saved_);
  gWatched = nullptr;
}

HandOffSeen* watchedHandOff() { return gWatched; }

frontend::EntryServices watchedEntry(frontend::EntryServices entry) {
  if (gWatched) {
    noting(entry.print, gWatched->print);
    noting(entry.view, gWatched->viewed);
  }
  return entry;
}

spreadsheet::XlEntryServices watchedSheet(spreadsheet::XlEntryServices sheet) {
  if (gWatched) noting(sheet.build, gWatched->workbook);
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
    if (*seen.workbook == spreadsheet::XlsOutcome::Kept) return d == 4 ? Kept : NotPrinted;
    return d == 1 ? Shown : Printed;
  }
  if (seen.print) {
    if (*seen.print == engine::PrintEnd::Cancelled) return Declined;
    return *seen.print == engine::PrintEnd::Printed ? Printed : NotPrinted;
  }
  if (seen.viewed) return *seen.viewed ? Shown : NotPrinted;
  if (d == 4 || seen.entry.empty()) return d == 4 ? Kept : NotPrinted;
  return d == 1 ? Shown : Printed;
}

}  // namespace tavro::dialog
