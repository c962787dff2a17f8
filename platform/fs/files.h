// Whole-file and folder services, all taking DOS-style names (see mapPath).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/outcome/outcome.h"

namespace tavro::fs {

bool exists(std::string_view path);       // any kind of entry
bool isFile(std::string_view path);       // a regular file
bool isDirectory(std::string_view path);
// A regular file without any write permission bit (so also for root): never replaced
// nor deleted.
bool isReadOnlyFile(std::string_view path);
Status makeDirectory(std::string_view path);  // missing parents are made too

// Names (without folder) of the regular files (never symbolic links) that the mask's last component matches,
// in the mask's folder (the current folder when it has none), sorted by name.
Outcome<std::vector<std::string>> list(std::string_view mask);

class File;

// At most maxBytes from the start of the file.
Outcome<std::string> readFile(std::string_view path, std::size_t maxBytes);
// At most maxBytes of an open file, from where it stands.
Outcome<std::string> readFile(File& file, std::size_t maxBytes);
// Creates or empties the file and writes the bytes.
Status writeFile(std::string_view path, std::string_view bytes);

Status remove(std::string_view path);
// Deletes the regular files the mask matches, except read-only ones (no write
// permission bit) and ones that a live process holds locked; gives the number deleted.
Outcome<int> removeMatching(std::string_view mask);

std::string currentFolder();                 // absolute, without a trailing "/"
std::string getEnv(std::string_view name);   // "" when unset

}  // namespace tavro::fs
