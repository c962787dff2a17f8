/*
 * Maps DOS names onto a case-sensitive file system and matches DOS masks. mapPath() normalises
 * separators and drive, returns a path that exists as written, and otherwise walks it component by
 * component, asking findFolded() for a differently cased entry. Case folding goes through fold()
 * in both the path and the mask code.
 */
#include "platform/fs/path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <optional>

namespace tavro::fs {
namespace {

char fold(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool present(const std::string& path) {
  struct stat st;
  // lstat does not follow links, so a symbolic link whose target is gone still counts as present.
  return ::lstat(path.c_str(), &st) == 0;
}

std::string join(const std::string& base, std::string_view name) {
  if (base.empty()) return std::string(name);
  if (base.back() == '/') return base + std::string(name);
  return base + "/" + std::string(name);
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (fold(a[i]) != fold(b[i])) return false;
  return true;
}

// The entry of `folder` whose name equals `name` but for letter case; the least name
// wins so the choice does not depend on the directory's own order.
std::optional<std::string> findFolded(const std::string& folder, std::string_view name) {
  // An empty folder stands for the current directory, as in join(); a folder that cannot be opened
  // counts as having no match.
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return std::nullopt;
  std::optional<std::string> best;
  while (const dirent* entry = ::readdir(dir)) {
    std::string_view candidate(entry->d_name);
    if (sameIgnoringCase(candidate, name) && (!best || candidate < *best))
      best = std::string(candidate);
  }
  ::closedir(dir);
  return best;
}

}  // namespace

std::string mapPath(std::string_view dosPath) {
  std::string path(dosPath);
  for (char& c : path)
    if (c == '\\') c = '/';
  if (path.size() >= 2 && path[1] == ':' && fold(path[0]) >= 'A' && fold(path[0]) <= 'Z')
    path.erase(0, 2);
  if (path.empty() || present(path)) return path;

  std::string result = path.front() == '/' ? "/" : "";
  bool resolving = true;  // once a component is missing in every case, the rest is new
  std::size_t start = result.size();
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    // A view into path, valid because path is not changed during the walk.
    std::string_view part(path.data() + start, end - start);
    if (!part.empty()) {
      std::string next = join(result, part);
      if (resolving && part != "." && part != ".." && !present(next)) {
        if (auto found = findFolded(result, part))
          next = join(result, *found);
        else
          resolving = false;
      }
      result = std::move(next);
    }
    // Keeps a trailing separator, so "TEMP\" gives "temp/", while the check on the last byte folds
    // doubled separators into one.
    if (end < path.size() && !result.empty() && result.back() != '/') result += '/';
    start = end + 1;
  }
  return result;
}

bool matchMask(std::string_view mask, std::string_view name) {
  // Needed as a special case: the general match would demand a dot and refuse "NOEXT".
  if (mask == "*.*") return true;
  // Greedy match with one backtrack point: the last "*" seen.
  std::size_t m = 0, n = 0, star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (m < mask.size() && mask[m] == '*') {
      star = m++;
      resume = n;
    } else if (m < mask.size() && (mask[m] == '?' || fold(mask[m]) == fold(name[n]))) {
      ++m;
      ++n;
    } else if (star != std::string_view::npos) {
      // Lets the star take one more byte and retries. "*.TXT" on "a.b.txt" matches the dot at
      // index 1, fails on "b", and succeeds from the dot at index 3.
      m = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

std::pair<std::string, std::string> splitFolder(std::string_view dosPath) {
  std::size_t cut = dosPath.find_last_of("\\/");
  if (cut == std::string_view::npos) {
    // "C:NAME" has a drive but no folder
    if (dosPath.size() >= 2 && dosPath[1] == ':') cut = 1;
    else return {"", std::string(dosPath)};
  }
  // The separator or colon stays with the folder: "C:NAME" gives "C:" and "NAME".
  return {std::string(dosPath.substr(0, cut + 1)), std::string(dosPath.substr(cut + 1))};
}

}  // namespace tavro::fs
