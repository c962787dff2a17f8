// Settings the workbook writer lacks, put into the file it wrote: the draft flag of a
// sheet's page setup.
#pragma once

#include <string>
#include <vector>

namespace tavro::automation {

// Marks the page setups of the given sheets (numbered from 1) of the workbook at `path`
// as draft quality, replacing the file. Throws Failure.
void markDraft(const std::string& path, const std::vector<int>& sheets);

// The same on the bytes of a workbook; throws Failure for bytes that are not one.
std::string markDraftInZip(const std::string& zip, const std::vector<int>& sheets);

}  // namespace tavro::automation
