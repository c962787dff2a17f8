// The texts a spreadsheet program shows for the formula cells of a sheet once it has
// computed them, read from the CSV it writes of the sheet (row 1 and column 1 first).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/automation/sheet.h"

namespace tavro::automation {

// By row and column, code page 850.
using ComputedTexts = std::map<std::pair<int, int>, std::string>;

// Calls `cell` with each field of the CSV (comma separated, '"' quotes, a doubled quote
// in a quoted field is one) and its row and column from 1; line ends are LF or CR LF.
// Stops beyond the last row and column a sheet holds.
void readCsvCells(std::string_view csv, const std::function<void(int row, int col, std::string_view text)>& cell);

// The CSV's texts for the sheet's formula cells.
ComputedTexts computedTexts(std::string_view csv, const Sheet& sheet);

}  // namespace tavro::automation
