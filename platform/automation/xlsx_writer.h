// Writing sheets as an Office Open XML workbook (libxlsxwriter).
#pragma once

#include <string>
#include <vector>

#include "platform/automation/sheet.h"
#include "platform/automation/workbook.h"

namespace tavro::automation {

// Writes the workbook as the new file `path`, in a private folder (beside it the
// writer's file first, `path` + ".raw"); `shown` names it in a refusal. Memory stays
// small whatever the sheets hold: rows go out in order. Throws Refusal.
void writeXlsx(const std::vector<const Sheet*>& sheets, const std::string& path, const std::string& shown);

// Saves the workbook under `path` (a Linux path): written into a private folder beside
// it, then renamed over it, so an existing file is replaced only by a complete one and
// a failed save leaves nothing behind. A read-only file is refused. Throws Refusal.
void saveWorkbook(const Workbook& book, const std::string& path);

}  // namespace tavro::automation
