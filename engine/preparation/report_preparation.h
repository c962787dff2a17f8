// The two passes that copy a report file into scratch text files before it is loaded
// into the scratch line table: line reading with bare CRs marked, then the
// carriage-return merge. Both stream: memory does not grow with the length of a line.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/tags/tag_table.h"
#include "platform/fs/file.h"
#include "platform/outcome/outcome.h"

namespace tavro::engine {

// Stands for a CR that returns to an earlier column of the same row, so that the
// table import, which ends a record at a lone CR, keeps the line whole.
constexpr char kBareCrMark = '\x1D';

// At most this much of the unterminated last line is kept for the configuration
// reader; its items sit at the start of that line.
constexpr std::size_t kConfigTextLimit = 64 * 1024;

// Pass 1: every line ended by CR LF goes out with its CRs marked and a CR LF; the
// unterminated last line goes out likewise only when it holds a character other than
// blank, tab, CR and LF. Gives the text searched for configuration items: that last
// line as it stands in the report (its first kConfigTextLimit bytes), empty when the
// report ends with CR LF. The stream's state tells whether it was written.
std::string readReportLines(std::istream& report, std::ostream& out);
// Pass 1 from a report file into an open scratch file. A report that cannot be opened,
// is not a regular file, or whose read fails part-way is a failure, never a shorter
// report; the failure names the side that failed (the report, or `out`).
Outcome<std::string> readReportFile(std::string_view report, fs::File& out);
// The same from a report already open for reading, from where it stands.
Outcome<std::string> readReportFile(fs::File& report, fs::File& out);

// Pass 2 for one line (without its CR LF): the first mark is merged through the width
// of the line's first bracket, when that bracket names a tag.
std::string mergeLine(std::string_view line, const TagTable& tags);
// Pass 2 over the output of pass 1; false when the output could not be written.
bool mergeLines(std::istream& in, std::ostream& out, const TagTable& tags);
// Pass 2 from the start of one open scratch file into another.
Status mergeFile(fs::File& in, fs::File& out, const TagTable& tags);

}  // namespace tavro::engine
