/*
 * Wraps the POSIX read and write calls so that callers see neither EINTR nor short transfers. The
 * full-length functions pass a lambda for one system call to whole(), which loops and counts;
 * readSome() retries a single read by itself.
 */
#include "platform/fs/retried_io.h"

#include <unistd.h>

#include <cerrno>

namespace tavro::fs {
namespace {

enum class Direction { Read, Write };

// call(done) moves the bytes from `done` on; a read that returns 0 has met the end, a
// write that returns 0 would loop for ever.
template <class Call>
IoCount whole(std::size_t size, Direction direction, Call call) {
  IoCount count;
  while (count.bytes < size) {
    ssize_t n = call(count.bytes);
    // Nothing was moved, so the same call is repeated with the same count.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      count.error = errno;
      break;
    }
    if (n == 0) {
      if (direction == Direction::Write) count.error = ENOSPC;
      break;
    }
    // A short transfer goes on where it stopped: 4 of 10 bytes moved means the next call asks for
    // 6 from position 4.
    count.bytes += static_cast<std::size_t>(n);
  }
  return count;
}

}  // namespace

ssize_t readSome(int fd, void* buffer, std::size_t size) {
  for (;;) {
    ssize_t n = ::read(fd, buffer, size);
    if (n >= 0 || errno != EINTR) return n;
  }
}

IoCount readFull(int fd, void* buffer, std::size_t size) {
  char* to = static_cast<char*>(buffer);
  return whole(size, Direction::Read, [&](std::size_t done) { return ::read(fd, to + done, size - done); });
}

IoCount readFullAt(int fd, void* buffer, std::size_t size, std::uint64_t offset) {
  char* to = static_cast<char*>(buffer);
  return whole(size, Direction::Read, [&](std::size_t done) {
    // pread leaves the descriptor's own position alone, so the offset has to advance with done.
    return ::pread(fd, to + done, size - done, static_cast<off_t>(offset + done));
  });
}

IoCount writeAll(int fd, const void* data, std::size_t size) {
  const char* from = static_cast<const char*>(data);
  return whole(size, Direction::Write, [&](std::size_t done) { return ::write(fd, from + done, size - done); });
}

IoCount writeAllAt(int fd, const void* data, std::size_t size, std::uint64_t offset) {
  const char* from = static_cast<const char*>(data);
  return whole(size, Direction::Write, [&](std::size_t done) {
    return ::pwrite(fd, from + done, size - done, static_cast<off_t>(offset + done));
  });
}

}  // namespace tavro::fs
