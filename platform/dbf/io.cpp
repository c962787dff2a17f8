#include "platform/dbf/io.h"

#include <unistd.h>

#include <cerrno>

namespace tavro::dbf {

fs::Status readAt(int fd, std::uint64_t offset, char* buffer, std::size_t size,
                  const std::string& path) {
  while (size > 0) {
    ssize_t n = ::pread(fd, buffer, size, static_cast<off_t>(offset));
    if (n < 0) {
      if (errno == EINTR) continue;
      return fs::Status::system(errno, "cannot read", path);
    }
    if (n == 0) return fs::Status::corrupt(path, "table ends before its last record");
    buffer += n;
    size -= static_cast<std::size_t>(n);
    offset += static_cast<std::uint64_t>(n);
  }
  return {};
}

fs::Status writeAt(int fd, std::uint64_t offset, std::string_view bytes,
                   const std::string& path) {
  while (!bytes.empty()) {
    ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (n < 0) {
      if (errno == EINTR) continue;
      return fs::Status::system(errno, "cannot write", path);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
    offset += static_cast<std::uint64_t>(n);
  }
  return {};
}

}  // namespace tavro::dbf
