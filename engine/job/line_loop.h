// The line loop of a print job: one walk over the scratch line table that both devices
// share, with the steps where the Windows printer and the text printer differ handed
// to the device.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/job/scratch_table.h"
#include "engine/tags/tag_table.h"

namespace tavro::engine {

class JobDevice {
 public:
  virtual ~JobDevice() = default;
  virtual void advance() = 0;
  // Text before a bracket, bare-CR marks already left out; it may be empty.
  virtual void segment(std::string_view text) = 0;
  // The rest of a line that is not blank, without trailing blanks and marks.
  virtual void tail(std::string_view text) { segment(text); }
  // Whether a style bracket closes the previous one (Windows printer only).
  virtual bool autoCloses() const = 0;
  virtual void tableTag(int row) = 0;
  virtual void functionTag(std::string_view bracket) = 0;
  // The page-end test after each printed record.
  virtual bool pageFull() = 0;
  virtual void pageEnd() = 0;
};

struct LineSource {
  // The next record's two fields; false past the last record.
  std::function<bool(std::string& line, std::string& continuation)> next;
  // Called once per pass over a record, with its number (from 1).
  std::function<void(long record)> progress;
};

void runLineLoop(LineSource& source, const TagTable& tags, JobDevice& device);

// The bracket "[B]" of a style tag that may close the previous style tag.
bool isAutoCloseStyle(std::string_view bracket);

}  // namespace tavro::engine
