// IMP_TXT, the markup interpreter: prints one report file on a Windows printer or a
// text-mode printer, through scratch files and a scratch line table that it removes
// again on every path.
#pragma once

#include <optional>

#include "engine/job/job_services.h"
#include "engine/tags/tag_table.h"
#include "platform/fs/file.h"
#include "platform/fs/file_stamp.h"
#include "platform/printing/delivery.h"
#include "runtime/value.h"

namespace tavro::engine {

// How a print ended, for the callers that decide what becomes of the report.
enum class PrintEnd {
  Printed,     // the job went to the printer (an empty report prints no page)
  Cancelled,   // the user cancelled the printer choice
  Unreadable,  // the report could not be opened or read: keep it
  Failed,      // scratch files, or the printer did not take the job: keep the report
};

// A report its caller opened itself (the spooler: the very file it checked), read
// through that descriptor and never opened again by name; its path() names it.
struct OpenedReport {
  fs::File& file;
  // Set by the print: the file's stamp right before and right after its read, and what
  // the document became.
  std::optional<fs::FileStamp> beforeRead, afterRead;
  printing::Delivery delivery;
};

// Arguments as the callers pass them: report file, output switch ("/P", "/P:NAME"),
// printer-selection mode, pitch switch ("/10CPI"), print options (array or text) and
// copies (not used: the configuration line gives them); then the tag table the caller
// built (from the CSTDCHAR it set) and the services the job runs under.
PrintEnd IMP_TXT(const Value& report, const Value& outputSwitch, const Value& mode, const Value& pitchSwitch,
                 const Value& options, const Value& copies, const TagTable& tags, const JobServices& job);
PrintEnd IMP_TXT(OpenedReport& report, const Value& outputSwitch, const Value& mode, const Value& pitchSwitch,
                 const Value& options, const TagTable& tags, const JobServices& job);

// The tag table of the character set in CSTDCHAR ("255" when it is not set): the one
// the by-name IMP_TXT prints with.
TagTable callersTagTable();

// Makes IMP_TXT a public routine that prints under `job`; it returns .T. when the
// report was printed.
void registerImpTxt(const JobServices& job);

}  // namespace tavro::engine
