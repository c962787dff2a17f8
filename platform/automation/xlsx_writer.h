// Writing sheets as an Office Open XML workbook (libxlsxwriter).
#pragma once

#include <string>
#include <vector>

#include "platform/automation/sheet.h"
#include "platform/automation/workbook.h"

namespace tavro::automation {

// Writes a new file at `path` (a Linux path); throws Refusal when it cannot.
void writeXlsx(const std::vector<const Sheet*>& sheets, const std::string& path);

// Saves the workbook under `path` (a Linux path): written into a private folder beside
// it, then renamed over it, so an existing file is replaced only by a complete one and
// a failed save leaves nothing behind. Throws Refusal.
void saveWorkbook(const Workbook& book, const std::string& path);

}  // namespace tavro::automation
