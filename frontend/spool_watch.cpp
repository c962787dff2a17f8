/*
 * Decides when a listed path may be printed by comparing its present stamp with the one remembered
 * from an earlier look. A changed stamp restarts the settling time, and locks are probed only once
 * that time has passed. Looks belong between beginScan and endScan, because the end drops the
 * paths whose scan number is not the current one.
 */
#include "frontend/spool_watch.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/fs/path.h"

namespace tavro::frontend {

std::optional<FileStamp> stampOf(const std::string& path) {
  struct stat st {};
  if (::stat(fs::mapPath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return FileStamp{st.st_dev, st.st_ino, st.st_size,
                   static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

bool lockedByOther(const std::string& path) {
  int fd = ::open(fs::mapPath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;  // gone or unreadable: the print will say so
  bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  if (!held) ::flock(fd, LOCK_UN);
  // On local Linux file systems flock and fcntl locks do not see each other, so a second probe is
  // needed. F_GETLK takes no lock: it sets l_type to F_UNLCK when a write lock would succeed, here
  // over the whole file since the length is 0.
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  if (!held && ::fcntl(fd, F_GETLK, &probe) == 0) held = probe.l_type != F_UNLCK;
  ::close(fd);
  return held;
}

SpoolWatch::Verdict SpoolWatch::look(const std::string& path, std::int64_t nowMs) {
  std::optional<FileStamp> stamp = stampOf(path);
  if (!stamp) {
    seen_.erase(path);
    return Verdict::Wait;
  }
  auto [it, fresh] = seen_.try_emplace(path);
  Seen& seen = it->second;
  seen.scan = scan_;
  if (fresh || seen.stamp != *stamp) {
    seen = Seen{*stamp, nowMs, State::Settling, {}, scan_};
    return Verdict::Wait;
  }
  if (seen.state == State::Kept) return Verdict::Leave;
  if (nowMs - seen.since < settleMs_ || lockedByOther(path)) return Verdict::Wait;
  return Verdict::Take;
}

bool SpoolWatch::unchanged(const std::string& path) const {
  auto it = seen_.find(path);
  // A missing file has no stamp, which never equals a stored one, so a vanished file counts as
  // changed.
  return it != seen_.end() && stampOf(path) == it->second.stamp;
}

void SpoolWatch::keep(const std::string& path, std::string reason) {
  // Kept as it was when taken: a change made while it printed counts as a change.
  auto it = seen_.find(path);
  if (it == seen_.end()) {
    std::optional<FileStamp> stamp = stampOf(path);
    if (!stamp) return;
    // A start time of 0 has no effect, as look() answers for a kept file before it reads the time.
    it = seen_.emplace(path, Seen{*stamp, 0, State::Settling, {}, scan_}).first;
  }
  it->second.state = State::Kept;
  it->second.reason = std::move(reason);
  it->second.scan = scan_;
}

std::string SpoolWatch::keptReason(const std::string& path) const {
  auto it = seen_.find(path);
  return it != seen_.end() && it->second.state == State::Kept ? it->second.reason : "";
}

void SpoolWatch::endScan() {
  std::erase_if(seen_, [&](const auto& entry) { return entry.second.scan != scan_; });
}

}  // namespace tavro::frontend
