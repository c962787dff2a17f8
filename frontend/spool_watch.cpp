#include "frontend/spool_watch.h"

#include "platform/fs/file.h"
#include "platform/fs/file_use.h"

namespace tavro::frontend {

bool SpoolWatch::unused(const std::string& path, const fs::FileStamp& stamp) {
  fs::File file;
  if (!file.openReadNonBlocking(path, false)) return false;  // gone or unreadable: looked at again
  const std::optional<fs::FileStamp> now = fs::stampOf(file.fd());
  return now && *now == stamp && !fs::lockedByOther(file.fd()) && !fs::openForWriting(file.fd(), stamp);
}

bool SpoolWatch::own(const fs::FileStamp& stamp) const {
  auto it = own_.find({stamp.dev, stamp.ino});
  return it != own_.end() && (!it->second || *it->second == stamp);
}

SpoolWatch::Verdict SpoolWatch::look(const std::string& path, std::int64_t nowMs) {
  std::optional<fs::FileStamp> stamp = fs::stampAt(path);
  if (!stamp || own(*stamp)) {
    seen_.erase(path);
    return stamp ? Verdict::Leave : Verdict::Wait;
  }
  auto [it, fresh] = seen_.try_emplace(path);
  Seen& seen = it->second;
  seen.scan = scan_;
  if (fresh || seen.stamp != *stamp) {
    seen = Seen{*stamp, nowMs, State::Settling, {}, scan_};
    return Verdict::Wait;
  }
  if (seen.state == State::Kept) return Verdict::Leave;
  if (nowMs - seen.since < settleMs_ || !unused(path, *stamp)) return Verdict::Wait;
  return Verdict::Take;
}

std::optional<fs::FileStamp> SpoolWatch::seen(const std::string& path) const {
  auto it = seen_.find(path);
  if (it == seen_.end()) return std::nullopt;
  return it->second.stamp;
}

void SpoolWatch::keep(const std::string& path, const fs::FileStamp& stamp, std::string reason) {
  seen_[path] = Seen{stamp, 0, State::Kept, std::move(reason), scan_};
}

void SpoolWatch::settle(const std::string& path, const fs::FileStamp& stamp, std::int64_t nowMs) {
  seen_[path] = Seen{stamp, nowMs, State::Settling, {}, scan_};
}

std::string SpoolWatch::keptReason(const std::string& path) const {
  auto it = seen_.find(path);
  return it != seen_.end() && it->second.state == State::Kept ? it->second.reason : "";
}

void SpoolWatch::ignore(const fs::FileStamp& stamp, bool whateverItHolds) {
  own_[{stamp.dev, stamp.ino}] = whateverItHolds ? std::nullopt : std::optional<fs::FileStamp>(stamp);
}

void SpoolWatch::endScan() {
  std::erase_if(seen_, [&](const auto& entry) { return entry.second.scan != scan_; });
}

}  // namespace tavro::frontend
