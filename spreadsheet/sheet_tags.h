// The tag loop of the spreadsheet output: bracket tags in report lines carried out on a
// worksheet, late-bound by member name, left to right; text outside tags is ignored.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/value.h"

namespace tavro::spreadsheet {

// The ten opening texts in the order that decides which one a tag is taken for.
Value tagList();
// The twelve colour rows {name, ColorIndex}.
Value colourTable();

// The ColorIndex of the first colour row whose name begins with the text (letter case
// ignored; "" gives black); none when no name begins with it.
std::optional<int> colourIndexOf(std::string_view text);
// The alignment constants of the letters E C D J R M P G and T C F J D.
std::optional<int> horizontalAlignment(char letter);
std::optional<int> verticalAlignment(char letter);

// The number a text starts with: "16,57" gives 16, "3)" gives 3, "x" gives 0.
double numberOfText(std::string_view text);

// Carries out the tags of one line on the worksheet.
void applyLineTags(std::string_view line, const Value& sheet);

// Runs the whole loop: AESTILO and ACORES are set, then every line that `next` gives
// (false when there are no more) is applied.
void runTagLoop(const std::function<bool(std::string& line)>& next, const Value& sheet);

}  // namespace tavro::spreadsheet
