// Page settings the workbook writer lacks, put into the file it wrote: the draft flag
// and header or footer margins of 0 (the writer keeps its own for those).
#pragma once

#include <string>
#include <vector>

namespace tavro::automation {

struct PagePatch {
  int sheet = 1;  // from 1
  bool draft = false;
  bool noHeaderMargin = false;
  bool noFooterMargin = false;
  bool needed() const { return draft || noHeaderMargin || noFooterMargin; }
};

// Applies the patches to the workbook at `path`, replacing the file. Throws Refusal.
void patchPages(const std::string& path, const std::vector<PagePatch>& patches);

// The same on the bytes of a workbook; throws Refusal for bytes that are not one.
std::string patchPagesInZip(const std::string& zip, const std::vector<PagePatch>& patches);

}  // namespace tavro::automation
