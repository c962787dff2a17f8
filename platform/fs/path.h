// DOS-style names on a Linux file system.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace tavro::fs {

// "\" becomes "/", a drive prefix such as "C:" is dropped, and each component that does
// not exist as written is replaced by an existing entry whose name differs only in
// letter case (ASCII letters; the first such entry in name order). Components that do
// not exist in any case are kept as written, so the result also serves for new files.
std::string mapPath(std::string_view dosPath);

// DOS mask match: "*" any run, "?" any one byte, letter case ignored; "*.*" matches all.
bool matchMask(std::string_view mask, std::string_view name);

// Folder part of a DOS name (up to and including the last separator) and the rest.
std::pair<std::string, std::string> splitFolder(std::string_view dosPath);

}  // namespace tavro::fs
