// Which files of the spooled folder are ready to print: a file is taken only once it
// has stayed the same (size, modification time, identity) across scans for a settling
// time, no other process holds a lock on it and none holds it open for writing, so a
// report still being written is never printed half; a file kept after a failure, or
// still there after printing (a read-only one), is left alone until it changes; the
// spooler's own files (its script, the documents its jobs wrote) are never taken.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/fs/file_stamp.h"

namespace tavro::frontend {

class SpoolWatch {
 public:
  explicit SpoolWatch(std::int64_t settleMs = 1000) : settleMs_(settleMs) {}

  enum class Verdict { Wait, Take, Leave };
  // One look at a listed file at the time `nowMs` (any steady count of milliseconds).
  Verdict look(const std::string& path, std::int64_t nowMs);
  // The file as the last look saw it.
  std::optional<fs::FileStamp> seen(const std::string& path) const;
  // The file stays until it changes from `stamp`: not printed (with the reason), or
  // printed but not deleted.
  void keep(const std::string& path, const fs::FileStamp& stamp, std::string reason = {});
  // Watched anew as `stamp` from `nowMs`: taken once it has settled.
  void settle(const std::string& path, const fs::FileStamp& stamp, std::int64_t nowMs);
  // The reason a file was kept, or "" when it was not.
  std::string keptReason(const std::string& path) const;
  // Never taken: the file as stamped (a document a job wrote), or, with
  // `whateverItHolds`, the file itself however it changes (the script).
  void ignore(const fs::FileStamp& stamp, bool whateverItHolds = false);

  // A scan's bounds: what the scan did not look at is forgotten.
  void beginScan() { ++scan_; }
  void endScan();
  std::size_t watched() const { return seen_.size(); }

 private:
  enum class State { Settling, Kept };
  struct Seen {
    fs::FileStamp stamp;
    std::int64_t since = 0;
    State state = State::Settling;
    std::string reason;
    unsigned scan = 0;
  };
  struct IdHash {
    std::size_t operator()(const std::pair<dev_t, ino_t>& id) const {
      return std::hash<std::uint64_t>()(static_cast<std::uint64_t>(id.first) * 0x9E3779B97F4A7C15ull ^
                                        static_cast<std::uint64_t>(id.second));
    }
  };
  bool own(const fs::FileStamp& stamp) const;
  // Nobody holds the file, and it is still the one stamped.
  static bool unused(const std::string& path, const fs::FileStamp& stamp);

  std::int64_t settleMs_;
  unsigned scan_ = 0;
  std::unordered_map<std::string, Seen> seen_;
  // By identity: the stamp of a document, none for a file ignored whatever it holds.
  std::unordered_map<std::pair<dev_t, ino_t>, std::optional<fs::FileStamp>, IdHash> own_;
};

}  // namespace tavro::frontend
