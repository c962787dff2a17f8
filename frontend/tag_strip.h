// Tag stripping, shared by the screen viewer and the plain-text export: the report is
// imported into a scratch line table (two fields of 250 characters), every field loses
// its tags, and the stripped copy is written back as fixed-width lines.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/job/scratch_table.h"
#include "engine/tags/tag_table.h"
#include "platform/fs/file.h"
#include "platform/outcome/outcome.h"

namespace tavro::frontend {

// The markup vocabulary the strip uses: always the rows of the print engine's own
// table, whatever a caller left in AESTILO.
const engine::TagTable& stripTags();

// One field of a line without its tags: the superscript digits become their code page
// 850 characters, every non-function tag of the table goes, then every occurrence of
// the first complete "[*...]" function tag (and every CR left) goes.
std::string stripField(std::string_view field);

// The strip table filled from a report and stripped.
class StrippedReport {
 public:
  // Called before each record with its number (from 1) and the record count.
  using Progress = std::function<void(long record, long count)>;

  // Imports the report into a new strip table after `prefix` and strips every record.
  // The report itself is left alone; a failure tells why.
  Status load(std::string_view report, std::string_view prefix, const Progress& progress = {});
  // Writes the stripped copy (each record as 500 characters and CR LF, then one 0x1A)
  // to a new file beside `path` and moves it into place, so that `path` (the report
  // itself, possibly) is replaced only by a complete copy.
  Status writeCopy(std::string_view path);
  long count() const;

 private:
  engine::ScratchTable table_{"TXT", engine::stripTableFields()};
};

// Fills a target through a new file beside it (`write` gets it open), renamed over the
// target only when `write` succeeded. A read-only target is refused untouched.
Status replaceFile(std::string_view path, const std::function<Status(fs::File& tmp)>& write);

}  // namespace tavro::frontend
