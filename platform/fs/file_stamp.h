// What identifies a regular file and its contents at one moment: device and inode (the
// very file), size and modification time (what it holds), and whether it may be
// deleted (it has a write permission bit).
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

namespace tavro::fs {

struct FileStamp {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  std::int64_t mtimeNs = 0;
  bool writable = true;
  bool operator==(const FileStamp&) const = default;
  bool sameFile(const FileStamp& other) const { return dev == other.dev && ino == other.ino; }
};

// The stamp of the file open on `fd`; none when it is no regular file.
std::optional<FileStamp> stampOf(int fd);
// The stamp of the entry `path` names (no DOS mapping); none when it is missing or no
// regular file: a symbolic link is never followed.
std::optional<FileStamp> stampAt(const std::string& path);

}  // namespace tavro::fs
