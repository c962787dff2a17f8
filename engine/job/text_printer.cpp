/*
 * Sends a report to a character printer through the console's printer channel. The constructor
 * routes output there and sends the draft code, the line loop then drives the text, tag and row
 * calls, and finish() flushes, routes back to the screen and hands a spool file on. The row is
 * counted here, while the column lives in the channel and pitch and alignment in job variables.
 * Write failures do not stop the loop: the first one is kept and comes out of finish().
 */
#include "engine/job/text_printer.h"

#include <unistd.h>

#include <cerrno>

#include <algorithm>

#include "console/console.h"
#include "engine/job/job_services.h"
#include "engine/job/job_variables.h"
#include "platform/codepage/cp850.h"
#include "runtime/expr_eval.h"
#include "runtime/field_access.h"
#include "runtime/text.h"
#include "runtime/variables.h"

namespace tavro::engine {
namespace {

constexpr std::string_view kPrinterTable = "PRN";

bool printerTableOpen() { return fieldAccess() && fieldAccess()->hasAlias(kPrinterTable); }

// Without a printer table the codes its fields would give are simply not sent.
bool readsPrinterTable(std::string_view action) {
  return cp850::upper(action).find("PRN->") != std::string::npos;
}

}  // namespace

int columnCount(double pitch) {
  if (pitch == 12) return 96;
  if (pitch == 17) return 120;
  if (pitch == 20) return 160;
  return 80;  // 12.5 cpi is no 12-pitch line
}

TextPrinterJob::TextPrinterJob(const TagTable& tags, const JobServices& job) : job_(job), tags_(tags) {
  console::Console& con = console::current();
  con.setDevice(console::Device::Printer);
  con.setPrinterEcho(true);
  con.setScreenEcho(false);
  routed_ = true;
  console::PrinterChannel& channel = con.printer();
  channel.setCounters(0, 0);
  if (printerTableOpen()) {
    if (auto draft = fieldAccess()->read(kPrinterTable, "DRAFT"); draft && draft->isText())
      write(0, draft->asText());
  }
  // The draft code has moved the column counter, so it is zeroed again and the report starts at
  // column 0.
  channel.setCounters(0, 0);
  row_ = 0;
}

TextPrinterJob::~TextPrinterJob() { routeToScreen(); }

void TextPrinterJob::routeToScreen() {
  // Both finish() and the destructor come here; the flag keeps the second call from changing a
  // routing set up since.
  if (!routed_) return;
  console::Console& con = console::current();
  con.setDevice(console::Device::Screen);
  con.setPrinterEcho(false);
  con.setScreenEcho(true);
  routed_ = false;
}

void TextPrinterJob::write(int column, std::string_view text) {
  // Text wider than the line would start left of it: 100 characters flush right on 80 columns give
  // -20, which becomes 0.
  console::PrinterChannel& channel = console::current().printer();
  keepFirstFailure(channel.writeAt(row_, std::max(column, 0), text));
}

void TextPrinterJob::keepFirstFailure(const Status& status) {
  if (!status && !writeError_) writeError_ = status.error();
}

void TextPrinterJob::advance() {
  ++row_;
  console::PrinterChannel& channel = console::current().printer();
  // Only the column is reset. The channel's row stays behind row_ until the next write, which then
  // moves the carriage down over blank rows too.
  channel.setCounters(channel.row(), 0);
}

void TextPrinterJob::segment(std::string_view text) {
  if (text.empty()) return;
  // The cap keeps the cast and the subtractions below within int.
  const int width = static_cast<int>(std::min<std::size_t>(text.size(), 1u << 20));
  const int columns = columnCount(jobvar::number(jobvar::kPitch));
  // At pitch 10, "Total" flush right starts at 80 - 5 = 75; at pitch 12, centred, at (96 - 5) / 2
  // = 45. Other text goes on where the last write ended.
  switch (jobvar::integer(jobvar::kAlign)) {
    case 1: write(columns - width, text); break;
    case 2: write((columns - width) / 2, text); break;
    default: write(console::current().printer().col(), text);
  }
}

void TextPrinterJob::tableTag(int row) {
  const TagRow& tag = tags_.row(row);
  const std::string upper = cp850::upper(tag.tag);
  // "[12CPI]" loses its brackets, then "CPI", and leaves 12. This comes before the checks on the
  // action, so alignment follows the pitch even when no code can be sent.
  if (upper.find("CPI") != std::string::npos) {
    std::string number = upper;
    for (char c : std::string_view("[]\\")) number.erase(std::remove(number.begin(), number.end(), c), number.end());
    for (auto at = number.find("CPI"); at != std::string::npos; at = number.find("CPI")) number.erase(at, 3);
    jobvar::set(jobvar::kPitch, text::numericValue(number));
  }
  if (!tag.textAction || *tag.textAction == "NIL") return;
  if (readsPrinterTable(*tag.textAction) && !printerTableOpen()) return;
  Value result = expr::evaluate(*tag.textAction);
  if (result.isText()) write(console::current().printer().col(), result.asText());
}

void TextPrinterJob::pageEnd() {
  console::PrinterChannel& channel = console::current().printer();
  keepFirstFailure(channel.eject());
  row_ = 0;
}

Status TextPrinterJob::finish() {
  console::Console& con = console::current();
  console::PrinterChannel& channel = con.printer();
  const std::string name = channel.name();
  const std::string path = channel.path();
  keepFirstFailure(channel.flush());
  routeToScreen();
  // The spool file goes on through its own descriptor, never reopened by name.
  const bool spooled = name.find("USB") != std::string::npos && !path.empty();
  // Duplicated before setFile("") below lets go of the file. The -1 is never used as a descriptor,
  // because both cases that give it return first.
  Outcome<int> handed = spooled && !writeError_ ? channel.duplicate() : Outcome<int>(-1);
  (void)channel.setFile("");  // only names the default: nothing to fail
  if (writeError_) return *writeError_;
  if (!spooled) return {};
  if (!handed) return handed.error();
  const int fd = handed.value();
  auto receiver = vars::lookup("NOMEXXX");
  const std::string printer = receiver && receiver->isText() ? receiver->asText() : std::string();
  Status sent = job_.printRaw ? job_.printRaw(printer, fd, path) : Status();
  ::close(fd);
  // The duplicate belongs to this method and is closed whether the job was accepted or refused.
  return sent;
}

}  // namespace tavro::engine
