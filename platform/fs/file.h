// An open file: plain create/open, or exclusive creation with a lock held while open.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/outcome/outcome.h"

namespace tavro::fs {

class File {
 public:
  File() = default;
  ~File();
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  Status create(std::string_view path);        // create or empty, read/write
  Status openRead(std::string_view path);
  // For a file that other hands may have placed: never blocks on a FIFO or a device,
  // and without `followLink` a symbolic link in its place fails (ELOOP).
  Status openReadNonBlocking(std::string_view path, bool followLink = true);
  Status openReadWrite(std::string_view path);
  Status openAppend(std::string_view path);    // create when missing, write at the end
  // Scratch files: fails with code EEXIST when the name is taken (draw a new number);
  // the new file stays locked (flock) until closed, so clean-ups of other processes
  // leave it alone. Use it through this descriptor only: a name can be swapped.
  Status createExclusive(std::string_view path);
  // Takes an open descriptor (closed with this file).
  void adopt(int fd, std::string path);
  // Gives the descriptor up without closing it.
  int release();

  Status write(std::string_view bytes);
  // Up to size bytes; fewer (0 at the end) when the file has no more.
  Outcome<std::size_t> read(char* buffer, std::size_t size);
  Status close();
  Status rewind();             // back to the start, for reading what was written
  Status seek(std::uint64_t offset);
  Status truncate();           // empties the file
  // Unlinks the file's name while the descriptor (and so the lock) is still held, so
  // that no other process can find the name unlocked in between; then closes.
  Status removeAndClose();

  bool isOpen() const { return fd_ >= 0; }
  std::uint64_t position() const { return offset_; }  // after rewind or seek, while reading
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }

 private:
  Status openWith(std::string_view path, int flags, const char* what);

  int fd_ = -1;
  std::string path_;
  std::uint64_t offset_ = 0;  // bytes read so far, for the fault seam
};

// Unlinks `path` when it still names the file open on `fd`; a name swapped for
// something else is left alone.
Status removeOpenFile(int fd, const std::string& path);

// The read fault a test set (fs/testing/read_fault.h) for a positioned read of `path`
// over [offset, end): its OS code when the range holds the bad spot, 0 otherwise (and
// always 0 in a program).
int injectedReadFault(const std::string& path, std::uint64_t offset, std::uint64_t end);

}  // namespace tavro::fs
