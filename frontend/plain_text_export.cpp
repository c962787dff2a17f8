/*
 * Exports a report as plain text in three steps, load, write and delete, where a failure in either
 * of the first two ends the export before the report is deleted.
 */
#include "frontend/plain_text_export.h"

#include "frontend/file_failure.h"
#include "frontend/tag_strip.h"
#include "platform/codepage/cp850.h"
#include "platform/fs/files.h"
#include "platform/fs/path.h"
#include "runtime/text.h"
#include "runtime/variables.h"

namespace tavro {

std::string plainTextName(std::string_view report) {
  std::string name = cp850::upperFileName(report);
  // The search resumes after the replaced part, so "a.ttm.ttm" becomes "A.TXT.TXT".
  for (std::size_t at = name.find(".TTM"); at != std::string::npos; at = name.find(".TTM", at + 4))
    name.replace(at, 4, ".TXT");
  return name;
}

bool TTM2TXT(const Value& file) {
  RoutineFrame frame("TTM2TXT");
  const std::string report = file.asText();
  frontend::StrippedReport stripped;
  if (!frontend::withFileRetry(frontend::kReadError, report, [&] { return stripped.load(report, ""); }))
    return false;
  const std::string output = plainTextName(report);
  if (!frontend::withFileRetry(frontend::kWriteError, output, [&] { return stripped.writeCopy(output); }))
    return false;
  // Without ".TTM" in its name the text took the report's own place.
  if (fs::mapPath(output) != fs::mapPath(report)) (void)fs::remove(report);
  // Tells of the text alone: the result of the delete is dropped.
  return true;
}

}  // namespace tavro
