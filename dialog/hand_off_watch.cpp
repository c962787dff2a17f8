#include "dialog/hand_off_watch.h"

#include "engine/job/job_services.h"
#include "frontend/print_entry.h"
#include "spreadsheet/xl_entry.h"

namespace tavro::dialog {
namespace {

HandOffSeen* gWatched = nullptr;

}  // namespace

struct HandOffWatch::Saved {
  engine::JobServices job;
  frontend::EntryServices entry;
  spreadsheet::XlEntryServices sheet;
};

HandOffWatch::HandOffWatch()
    : saved_(std::make_unique<Saved>(
          Saved{engine::jobServices(), frontend::entryServices(), spreadsheet::xlEntryServices()})) {
  gWatched = &seen_;
  engine::JobServices& job = engine::jobServices();
  if (job.message)
    job.message = [this, next = job.message](const std::vector<std::string>& lines) {
      seen_.message.clear();
      for (const std::string& line : lines) seen_.message += (seen_.message.empty() ? "" : " ") + line;
      next(lines);
    };
  job.written = [this, next = job.written](const std::string& path) {
    seen_.document = path;
    if (next) next(path);
  };
  frontend::EntryServices& entry = frontend::entryServices();
  if (entry.print)
    entry.print = [this, next = entry.print](const Value& file, const Value& outputSwitch, const Value& mode,
                                             const Value& pitch, const Value& options, const Value& copies) {
      seen_.print = next(file, outputSwitch, mode, pitch, options, copies);
      return *seen_.print;
    };
  if (entry.view)
    entry.view = [this, next = entry.view](const Value& file, const Value& outputSwitch, const Value& request) {
      seen_.viewed = next(file, outputSwitch, request);
      return *seen_.viewed;
    };
  spreadsheet::XlEntryServices& sheet = spreadsheet::xlEntryServices();
  if (sheet.build)
    sheet.build = [this, next = sheet.build](const Value& file, const Value& outputSwitch, const Value& mode,
                                             const Value& pitch, const Value& options, const Value& copies) {
      seen_.workbook = next(file, outputSwitch, mode, pitch, options, copies);
      return *seen_.workbook;
    };
}

HandOffWatch::~HandOffWatch() {
  engine::jobServices() = std::move(saved_->job);
  frontend::entryServices() = std::move(saved_->entry);
  spreadsheet::xlEntryServices() = std::move(saved_->sheet);
  gWatched = nullptr;
}

HandOffSeen* watchedHandOff() { return gWatched; }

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
