// What the workbook writer cannot write itself, put into each sheet of the file it
// wrote: the draft flag, merged areas of any size (the writer fills every cell of a
// merge), and formulas without the stale result of 0 the writer gives them (a
// spreadsheet program computes a formula that carries none).
#pragma once

#include <string>
#include <vector>

#include "platform/automation/address.h"

namespace tavro::automation {

struct SheetPatch {
  int sheet = 1;  // from 1
  bool draft = false;
  bool formulas = false;
  std::vector<Area> merges;
  bool needed() const { return draft || formulas || !merges.empty(); }
};

// Copies the workbook read from `in` to `out` (a new, empty file) with the patches
// applied, one sheet at a time in a small buffer; `shown` names the workbook in a
// refusal. Throws Refusal.
void patchWorkbook(int in, int out, const std::vector<SheetPatch>& patches, const std::string& shown);

// The edits on one sheet's XML, fed in pieces of any size.
class SheetXmlPatch {
 public:
  explicit SheetXmlPatch(const SheetPatch& patch) : patch_(patch) {}
  // Appends to `out` what is ready of the patched XML.
  void feed(std::string_view xml, std::string& out);
  void finish(std::string& out);

 private:
  const SheetPatch& patch_;
  std::string pending_;  // the last bytes of the cell data, which a pattern may continue
  std::string tail_;     // from the end of the cell data on: the page settings
  bool inTail_ = false;
};

}  // namespace tavro::automation
