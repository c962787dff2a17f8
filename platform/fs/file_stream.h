// Standard streams over an open File, so that stream code reads and writes through the
// descriptor it was given (never a name opened again) and a read or write error stays
// an error instead of looking like the end of the file.
#pragma once

#include <array>
#include <streambuf>

#include "platform/fs/file.h"
#include "platform/outcome/outcome.h"

namespace tavro::fs {

// Reads from the file's current position, which counts as position 0 of the stream.
class FileReadBuf : public std::streambuf {
 public:
  explicit FileReadBuf(File& file) : file_(file) {}
  // The read failure that ended the stream, if any.
  const Status& status() const { return status_; }

 protected:
  int_type underflow() override;
  pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which) override;
  pos_type seekpos(pos_type pos, std::ios_base::openmode which) override;

 private:
  File& file_;
  Status status_;
  std::uint64_t start_ = file_.position();
  std::uint64_t end_ = start_;  // file position at the end of the buffer
  std::array<char, 64 * 1024> buffer_{};
};

class FileWriteBuf : public std::streambuf {
 public:
  explicit FileWriteBuf(File& file) : file_(file) { setp(buffer_.data(), buffer_.data() + buffer_.size()); }
  ~FileWriteBuf() override { sync(); }
  // The first write failure, if any.
  const Status& status() const { return status_; }

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  bool drain();

  File& file_;
  Status status_;
  std::array<char, 64 * 1024> buffer_{};
};

}  // namespace tavro::fs
