// The two passes that copy a report file into scratch text files before it is loaded
// into the scratch line table: line reading with bare CRs marked, then the
// carriage-return merge.
#pragma once

#include <filesystem>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/tag_table.h"

namespace tavro::engine {

// Stands for a CR that returns to an earlier column of the same row, so that the
// table import, which ends a record at a lone CR, keeps the line whole.
constexpr char kBareCrMark = '\x1D';

struct ReadResult {
  // False when the output could not be created or written.
  bool written = true;
  // The unterminated last line, as it stands in the report: the text searched for
  // configuration items. Empty when the report ends with CR LF.
  std::string configText;
};

// Pass 1: every line ended by CR LF goes out with its CRs marked and a CR LF; the
// unterminated last line goes out likewise only when it holds a character other than
// blank, tab, CR and LF.
ReadResult readReportLines(std::istream& report, std::ostream& out);
// A report that is not a readable regular file is read as empty.
ReadResult readReportFile(const std::filesystem::path& report, const std::filesystem::path& out);

// Pass 2 for one line (without its CR LF): the first mark is merged through the width
// of the line's first bracket, when that bracket names a tag.
std::string mergeLine(std::string_view line, const TagTable& tags);
// Pass 2 over a whole file; false when the output could not be created or written.
bool mergeLines(std::istream& in, std::ostream& out, const TagTable& tags);
bool mergeFile(const std::filesystem::path& in, const std::filesystem::path& out, const TagTable& tags);

}  // namespace tavro::engine
