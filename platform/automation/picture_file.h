// Whether a file can serve as a header picture (PNG, JPEG, GIF or BMP, as the workbook
// writer takes them).
#pragma once

#include <optional>
#include <string>

namespace tavro::automation {

// Why the file cannot serve (code page 850), or nothing when it can.
std::optional<std::string> pictureProblem(const std::string& path);

}  // namespace tavro::automation
