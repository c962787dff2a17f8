/*
 * Turns the answer of fstat or lstat into an optional FileStamp, with fromStat deciding for both
 * what counts as a regular file.
 */
#include "platform/fs/file_stamp.h"

#include <sys/stat.h>

namespace tavro::fs {
namespace {

std::optional<FileStamp> fromStat(const struct stat& st) {
  if (!S_ISREG(st.st_mode)) return std::nullopt;
  // One write bit of owner, group or others is enough: 0464 is writable, 0444 is not.
  return FileStamp{st.st_dev, st.st_ino, st.st_size,
                   static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec,
                   (st.st_mode & 0222) != 0};
}

}  // namespace

std::optional<FileStamp> stampOf(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::nullopt;
  return fromStat(st);
}

std::optional<FileStamp> stampAt(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
  return fromStat(st);
}

}  // namespace tavro::fs
