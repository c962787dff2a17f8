/*
 * Wraps the retried reads and writes so that failures come back as a Status naming the table's
 * path.
 */
#include "platform/dbf/io.h"

#include "platform/fs/retried_io.h"

namespace tavro::dbf {

fs::Status readAt(int fd, std::uint64_t offset, char* buffer, std::size_t size,
                  const std::string& path) {
  fs::IoCount got = fs::readFullAt(fd, buffer, size, offset);
  if (got.error) return fs::Status::system(got.error, "cannot read", path);
  // With no system error, a short count means the file ended early, so the table is reported as
  // damaged.
  if (got.bytes < size) return fs::Status::corrupt(path, "table ends before its last record");
  return {};
}

fs::Status writeAt(int fd, std::uint64_t offset, std::string_view bytes,
                   const std::string& path) {
  fs::IoCount put = fs::writeAllAt(fd, bytes.data(), bytes.size(), offset);
  if (put.error) return fs::Status::system(put.error, "cannot write", path);
  return {};
}

}  // namespace tavro::dbf
