/*
 * Offers whole-file and folder operations that map the given name first and then work on the real
 * path. Reading and writing whole files go through File, while queries and deletions call the
 * system directly. removeMatching builds on list and then checks each name again, since a file can
 * change between the two steps. The mode bits, not the rights of the current user, decide what is
 * read-only.
 */
#include "platform/fs/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "platform/fs/file.h"
#include "platform/fs/path.h"

namespace tavro::fs {
namespace {

bool statMapped(std::string_view path, struct stat& st) {
  std::string mapped = mapPath(path);
  // A name that maps to nothing counts as missing and never reaches stat.
  return !mapped.empty() && ::stat(mapped.c_str(), &st) == 0;
}

// The folder a mask's folder part names, "." for the current one.
std::string folderOf(const std::string& folderPart) {
  std::string folder = mapPath(folderPart);
  return folder.empty() ? std::string(".") : folder;
}

bool readOnly(const struct stat& st) { return (st.st_mode & 0222) == 0; }

// Another open (of any process) holds a flock on the file.
bool heldByOther(const std::string& path) {
  // O_NONBLOCK keeps the open from waiting should the name lead to a FIFO.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return true;  // cannot tell: treat as in use
  // The exclusive request fails against a shared lock as well as an exclusive one. If it succeeds,
  // closing the descriptor gives the lock up again.
  bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  ::close(fd);
  return held;
}

}  // namespace

bool exists(std::string_view path) {
  struct stat st;
  return statMapped(path, st);
}

bool isFile(std::string_view path) {
  struct stat st;
  return statMapped(path, st) && S_ISREG(st.st_mode);
}

bool isDirectory(std::string_view path) {
  struct stat st;
  return statMapped(path, st) && S_ISDIR(st.st_mode);
}

bool isReadOnlyFile(std::string_view path) {
  struct stat st;
  return statMapped(path, st) && S_ISREG(st.st_mode) && readOnly(st);
}

Status makeDirectory(std::string_view path) {
  std::string mapped = mapPath(path);
  if (mapped.empty()) return Error::invalid("nome de pasta vazio");
  std::error_code ec;
  std::filesystem::create_directories(mapped, ec);
  if (ec) return Error::system(ec.value(), "n\xC6o foi poss\xA1vel criar a pasta", mapped);
  // Makes sure that the name really leads to a folder before success is reported.
  if (!isDirectory(mapped)) return Error::system(ENOTDIR, "n\xC6o foi poss\xA1vel criar a pasta", mapped);
  return {};
}

Outcome<std::vector<std::string>> list(std::string_view mask) {
  auto [folderPart, pattern] = splitFolder(mask);
  const std::string folder = folderOf(folderPart);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return Error::system(errno, "n\xC6o foi poss\xA1vel listar a pasta", folder);
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(dir)) {
    std::string name(entry->d_name);
    if (name == "." || name == ".." || !matchMask(pattern, name)) continue;
    struct stat st;
    std::string full = folder + "/" + name;
    // A symbolic link is never listed: it could lead out of the folder.
    if (::lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode))
      names.push_back(std::move(name));
  }
  ::closedir(dir);
  // readdir promises no order. The sort compares bytes, so upper-case names come before lower-case
  // ones.
  std::sort(names.begin(), names.end());
  return names;
}

Outcome<std::string> readFile(std::string_view path, std::size_t maxBytes) {
  File file;
  if (Status s = file.openRead(path); !s) return s.error();
  return readFile(file, maxBytes);
}

// Grows the string by one chunk, reads into the new part and cuts off what did not arrive. A short
// read does not end the loop; only 0 bytes or the cap does. With maxBytes 100000 the first request
// is for 65536 bytes and, if that is filled, the next for 34464. On an error the bytes read so far
// are dropped.
Outcome<std::string> readFile(File& file, std::size_t maxBytes) {
  std::string bytes;
  constexpr std::size_t kChunk = 64 * 1024;
  while (bytes.size() < maxBytes) {
    std::size_t old = bytes.size();
    std::size_t want = std::min(kChunk, maxBytes - old);
    bytes.resize(old + want);
    Outcome<std::size_t> got = file.read(bytes.data() + old, want);
    if (!got) return got.error();
    bytes.resize(old + got.value());
    if (got.value() == 0) break;
  }
  return bytes;
}

Status writeFile(std::string_view path, std::string_view bytes) {
  File file;
  if (Status s = file.create(path); !s) return s;
  if (Status s = file.write(bytes); !s) return s;
  // Closed by hand because the destructor discards the result, and a failed close may be the first
  // sign of a failed write.
  return file.close();
}

Status remove(std::string_view path) {
  std::string mapped = mapPath(path);
  struct stat st;
  // lstat judges the entry itself, so for a symbolic link it is the link that is removed, not its
  // target.
  if (::lstat(mapped.c_str(), &st) != 0) return Error::system(errno, "n\xC6o foi poss\xA1vel apagar", mapped);
  // unlink asks for write permission on the folder, not on the file, so without this test a 0444
  // file would be deleted.
  if (S_ISREG(st.st_mode) && readOnly(st))
    return Error::system(EACCES, "arquivo somente para leitura n\xC6o pode ser apagado", mapped);
  if (::unlink(mapped.c_str()) != 0) return Error::system(errno, "n\xC6o foi poss\xA1vel apagar", mapped);
  return {};
}

Outcome<int> removeMatching(std::string_view mask) {
  Outcome<std::vector<std::string>> names = list(mask);
  if (!names) return names.error();
  int removed = 0;
  // list gives bare names, so the folder is put in front again; for the current folder the prefix
  // stays empty.
  std::string folder = mapPath(splitFolder(mask).first);
  if (!folder.empty() && folder.back() != '/') folder += '/';
  for (const std::string& name : names.value()) {
    std::string full = folder + name;
    struct stat st;
    // A file that is gone, read-only or locked is passed over without an error and is not counted.
    if (::stat(full.c_str(), &st) != 0 || readOnly(st) || heldByOther(full)) continue;
    if (::unlink(full.c_str()) == 0) ++removed;
  }
  return removed;
}

std::string currentFolder() {
  std::error_code ec;
  std::string folder = std::filesystem::current_path(ec).string();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

std::string getEnv(std::string_view name) {
  // getenv needs a terminated string, which a string_view does not promise, hence the copy.
  const char* value = std::getenv(std::string(name).c_str());
  return value ? value : "";
}

}  // namespace tavro::fs
