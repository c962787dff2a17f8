// Which files of the spooled folder are ready to print: a file is taken only once it
// has stayed the same (size, modification time, identity) across scans for a settling
// time and no other process holds a lock on it, so a report still being written is
// never printed half; a file kept after a failure, or still there after printing (a
// read-only one), is left alone until it changes.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace tavro::frontend {

struct FileStamp {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  std::int64_t mtimeNs = 0;
  bool operator==(const FileStamp&) const = default;
};

// The stamp of a regular file; none when it is missing or no regular file.
std::optional<FileStamp> stampOf(const std::string& path);

// Whether another process holds an advisory lock (flock or fcntl) on the file.
bool lockedByOther(const std::string& path);

class SpoolWatch {
 public:
  explicit SpoolWatch(std::int64_t settleMs = 1000) : settleMs_(settleMs) {}

  enum class Verdict { Wait, Take, Leave };
  // One look at a listed file at the time `nowMs` (any steady count of milliseconds).
  Verdict look(const std::string& path, std::int64_t nowMs);
  // Whether the file is still as it was when it was taken.
  bool unchanged(const std::string& path) const;
  // The file stays: not printed (with the reason) or printed but not deleted.
  void keep(const std::string& path, std::string reason = {});
  // The reason a file was kept, or "" when it was not.
  std::string keptReason(const std::string& path) const;

  // A scan's bounds: what the scan did not look at is forgotten.
  void beginScan() { ++scan_; }
  void endScan();
  std::size_t watched() const { return seen_.size(); }

 private:
  enum class State { Settling, Kept };
  struct Seen {
    FileStamp stamp;
    std::int64_t since = 0;
    State state = State::Settling;
    std::string reason;
    unsigned scan = 0;
  };
  std::int64_t settleMs_;
  unsigned scan_ = 0;
  std::unordered_map<std::string, Seen> seen_;
};

}  // namespace tavro::frontend
