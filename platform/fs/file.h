// An open file: plain create/open, or exclusive creation with a lock held while open.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/fs/status.h"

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
  Status openReadWrite(std::string_view path);
  Status openAppend(std::string_view path);    // create when missing, write at the end
  // Scratch files: fails with osCode EEXIST when the name is taken (draw a new number);
  // the new file stays locked (flock) until closed, so clean-ups of other processes
  // leave it alone.
  Status createExclusive(std::string_view path);

  Status write(std::string_view bytes);
  // Up to size bytes; fewer (0 at the end) when the file has no more.
  Result<std::size_t> read(char* buffer, std::size_t size);
  Status close();

  bool isOpen() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }

 private:
  Status openWith(std::string_view path, int flags, const char* what);

  int fd_ = -1;
  std::string path_;
};

}  // namespace tavro::fs
