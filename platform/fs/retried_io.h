// read(2) and write(2), and their positioned forms, retried when a signal interrupts
// them: the one place that knows about EINTR.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>

namespace tavro::fs {

struct IoCount {
  std::size_t bytes = 0;  // moved before the end, the error or the last byte
  int error = 0;          // errno of the call that failed, 0 when none did
};

// One read: what is there, 0 at the end; -1 with errno set on failure.
ssize_t readSome(int fd, void* buffer, std::size_t size);

// Reads until size bytes are in, the file ends or a call fails.
IoCount readFull(int fd, void* buffer, std::size_t size);
IoCount readFullAt(int fd, void* buffer, std::size_t size, std::uint64_t offset);

// Writes every byte unless a call fails; a device that takes nothing is ENOSPC.
IoCount writeAll(int fd, const void* data, std::size_t size);
IoCount writeAllAt(int fd, const void* data, std::size_t size, std::uint64_t offset);

}  // namespace tavro::fs
