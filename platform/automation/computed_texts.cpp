/*
 * Reads CSV in a single pass, handing each field to a callback with its position, and keeps the
 * fields that fall on formula cells of the sheet.
 */
#include "platform/automation/computed_texts.h"

#include "platform/codepage/cp850.h"

namespace tavro::automation {

void readCsvCells(std::string_view csv, const std::function<void(int row, int col, std::string_view text)>& cell) {
  int row = 1, col = 1;
  std::string field;
  std::size_t i = 0;
  while (i < csv.size() && row <= kMaxRow) {
    field.clear();
    if (csv[i] == '"') {
      for (++i; i < csv.size(); ++i) {
        if (csv[i] != '"') field += csv[i];
        else if (i + 1 < csv.size() && csv[i + 1] == '"') field += csv[++i];
        else break;
      }
      // With no closing quote this steps past the end, which the bounds checks below allow for.
      ++i;  // the closing quote
    }
    while (i < csv.size() && csv[i] != ',' && csv[i] != '\n' && csv[i] != '\r') field += csv[i++];
    // Fields beyond the last column are dropped, but the scan goes on so that the next row still
    // starts at the right place.
    if (col <= kMaxColumn) cell(row, col, field);
    if (i >= csv.size()) break;
    if (csv[i] == ',') {
      ++col;
    } else {
      if (csv[i] == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') ++i;
      ++row;
      col = 1;
    }
    ++i;
  }
}

ComputedTexts computedTexts(std::string_view csv, const Sheet& sheet) {
  ComputedTexts texts;
  readCsvCells(csv, [&](int row, int col, std::string_view text) {
    const SheetCell* c = sheet.find(row, col);
    if (c && c->kind == CellKind::Formula) texts[{row, col}] = cp850::fromUtf8(text);
  });
  return texts;
}

}  // namespace tavro::automation
