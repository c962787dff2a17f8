/*
 * Remembers which font face was chosen for a key, in memory and in one text file that later
 * processes reuse. The first find() or remember() loads the file, whose header must carry the
 * current stamp of the watched font folders and settings, else its entries are ignored. find()
 * then also checks the stamp of the chosen font itself. remember() adds an entry and rewrites the
 * whole file. Failures to read or write are silent: the cache answers with a miss or lives in
 * memory alone.
 */
#include "platform/printing/face_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/fs/retried_io.h"

namespace tavro::printing {
namespace {

constexpr char kSeparator = '\x1F';
constexpr const char* kHeader = "tavro-faces 1";
// load() refuses a file of this size or more and remember() writes only smaller ones, so what is
// written can be read back.
constexpr std::size_t kLargest = 1 << 20;

// The time and size of a path, "-" when there is none.
std::string stampOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return "-";
  return std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) + ":" +
         std::to_string(st.st_size);
}

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// A folder from an environment variable, else one under the home folder; "" when
// neither gives an absolute path.
std::string baseFolder(const char* variable, const char* underHome) {
  std::string base = env(variable);
  if (base.empty() || base[0] != '/') {
    const std::string home = env("HOME");
    if (home.empty() || home[0] != '/') return "";
    base = home + "/" + underHome;
  }
  return base;
}

std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t at; (at = line.find(kSeparator, from)) != std::string::npos; from = at + 1)
    parts.push_back(line.substr(from, at - from));
  // The tail is added even when empty, so n separators give n + 1 parts.
  parts.push_back(line.substr(from));
  return parts;
}

// A line feed or separator inside a field would shift the parts of the stored line.
bool storable(const std::string& text) {
  return text.find('\n') == std::string::npos && text.find(kSeparator) == std::string::npos;
}

// Writes the whole file through a new file beside it, renamed into place.
void writeWhole(const std::string& file, const std::string& bytes) {
  const std::string folder = file.substr(0, file.find_last_of('/'));
  // For /home/u/.cache/tavro/faces the two folders are .cache/tavro and .cache. The mkdir results
  // are ignored, since a folder that exists already is no obstacle; one that is still missing
  // makes mkostemp fail.
  const std::string parent = folder.substr(0, folder.find_last_of('/'));
  ::mkdir(parent.c_str(), 0700);
  ::mkdir(folder.c_str(), 0700);
  std::string temporary = file + ".XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return;
  const bool written = !fs::writeAll(fd, bytes.data(), bytes.size()).error;
  // Kept apart from the write test so that a failed write still closes the descriptor.
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || std::rename(temporary.c_str(), file.c_str()) != 0) ::unlink(temporary.c_str());
}

}  // namespace

FaceCache::FaceCache(std::string file, std::vector<std::string> watched)
    : file_(std::move(file)), watched_(std::move(watched)) {}

FaceCache& FaceCache::standard() {
  // Built once and never deleted, so it stays usable while other statics are destroyed at exit.
  static FaceCache* cache = [] {
    const std::string cacheHome = baseFolder("XDG_CACHE_HOME", ".cache");
    const std::string configHome = baseFolder("XDG_CONFIG_HOME", ".config");
    const std::string dataHome = baseFolder("XDG_DATA_HOME", ".local/share");
    const std::string home = env("HOME");
    std::vector<std::string> watched = {"/etc/fonts",
                                        "/etc/fonts/fonts.conf",
                                        "/etc/fonts/conf.d",
                                        "/etc/fonts/local.conf",
                                        "/usr/share/fontconfig/conf.avail",
                                        "/var/cache/fontconfig",
                                        "/usr/share/fonts",
                                        "/usr/local/share/fonts"};
    for (const std::string& own : {configHome + "/fontconfig", configHome + "/fontconfig/fonts.conf",
                                   configHome + "/fontconfig/conf.d", cacheHome + "/fontconfig",
                                   dataHome + "/fonts", home + "/.fonts", home + "/.fonts.conf",
                                   home + "/.fontconfig"})
      if (own[0] == '/') watched.push_back(own);
    // A configuration of its own named in the environment: its files are watched, and
    // the names themselves are part of the stamp.
    for (const char* variable : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT"}) {
      watched.push_back(std::string("$") + variable + "=" + env(variable));
      if (!env(variable).empty()) watched.push_back(env(variable));
    }
    return new FaceCache(cacheHome.empty() ? "" : cacheHome + "/tavro/faces", std::move(watched));
  }();
  return *cache;
}

std::string FaceCache::stamp() const {
  std::string out;
  // A "$" item is not a path: its text goes in as it stands, so an unset FONTCONFIG_FILE yields
  // "$FONTCONFIG_FILE==;" and setting it changes the stamp.
  for (const std::string& path : watched_) out += path + "=" + (path[0] == '$' ? "" : stampOf(path)) + ";";
  return out;
}

void FaceCache::load() {
  if (loaded_) return;
  loaded_ = true;
  // Taken once and written out by remember(): if a watched path changes while the process runs,
  // the file carries the old stamp and the next process ignores it.
  stamp_ = stamp();
  if (file_.empty()) return;
  const int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || st.st_size <= 0 || static_cast<std::size_t>(st.st_size) >= kLargest) {
    ::close(fd);
    return;
  }
  std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
  const fs::IoCount got = fs::readFull(fd, bytes.data(), bytes.size());
  ::close(fd);
  if (got.error) return;
  bytes.resize(got.bytes);
  std::size_t end = bytes.find('\n');
  if (end == std::string::npos || bytes.compare(0, end, std::string(kHeader) + kSeparator + stamp_) != 0) return;
  // A last line without its line feed is skipped. What follows the key stays unsplit until find()
  // needs it.
  for (std::size_t from = end + 1; (end = bytes.find('\n', from)) != std::string::npos; from = end + 1) {
    const std::string line = bytes.substr(from, end - from);
    const std::size_t cut = line.find(kSeparator);
    if (cut != std::string::npos) entries_[line.substr(0, cut)] = line.substr(cut + 1);
  }
}

std::optional<FaceChoice> FaceCache::find(const std::string& key) {
  load();
  const auto found = entries_.find(key);
  if (found == entries_.end()) return std::nullopt;
  const std::vector<std::string> parts = split(found->second);
  // The parts are path, index, family, weight, slant and the font's stamp. A font file changed
  // since then is a miss; the entry stays until remember() replaces it.
  if (parts.size() != 6 || stampOf(parts[0]) != parts[5]) return std::nullopt;
  FaceChoice choice;
  choice.path = parts[0];
  choice.family = parts[2];
  // stoi throws on text that is no number or does not fit an int; such an entry counts as a miss.
  try {
    choice.index = std::stoi(parts[1]);
    choice.weight = std::stoi(parts[3]);
    choice.slant = std::stoi(parts[4]);
  } catch (...) {
    return std::nullopt;
  }
  return choice;
}

void FaceCache::remember(const std::string& key, const FaceChoice& choice) {
  // Must come before the insertion: a later load could overwrite the new entry with the one on
  // disk, and the header needs stamp_ filled.
  load();
  if (!storable(key) || !storable(choice.path) || !storable(choice.family)) return;
  const std::string sep(1, kSeparator);
  entries_[key] = choice.path + sep + std::to_string(choice.index) + sep + choice.family + sep +
                  std::to_string(choice.weight) + sep + std::to_string(choice.slant) + sep + stampOf(choice.path);
  if (file_.empty()) return;
  std::string bytes = std::string(kHeader) + sep + stamp_ + "\n";
  for (const auto& [k, rest] : entries_) bytes += k + sep + rest + "\n";
  if (bytes.size() < kLargest) writeWhole(file_, bytes);
}

}  // namespace tavro::printing
