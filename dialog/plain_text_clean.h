// The plain-text cleaning of a report kept as a ".TXT" file: tags, control words and
// printer escape sequences go, lines with function tags go, the rest is upper case.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavro::dialog {

// The 93 texts removed, in the order they are removed.
const std::vector<std::string>& stripList();

// One line cleaned, without trailing blanks; nothing when the line is dropped because it
// holds, or comes to hold, "[*".
std::optional<std::string> cleanLine(std::string_view line);

// Cleans the report file in place: it is imported into a scratch line table in the
// current folder, cleaned line by line and written anew (lines joined by CR LF, none
// after the last) through a new file that replaces it only once it is complete. A
// failure goes to the default error handler and leaves the report as it was. True
// when the report was cleaned.
bool cleanPlainText(const std::string& report);

}  // namespace tavro::dialog
