/*
 * Wraps one POSIX descriptor together with its mapped path and a count of the read position. The
 * open variants share openWith, which first closes whatever the object held, and failures come
 * back as a Status carrying errno. Moving or releasing leaves the source with descriptor -1, so
 * that a descriptor is closed once. Reads also consult a process-wide fault setting, which lets
 * tests make them fail at a chosen byte.
 */
#include "platform/fs/file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/fs/path.h"
#include "platform/fs/retried_io.h"

namespace tavro::fs {
namespace {

struct ReadFault {
  std::string suffix;
  std::uint64_t afterBytes = 0;
  int error = 0;
};
ReadFault& readFault() {
  static ReadFault fault;
  return fault;
}

}  // namespace

void injectReadFault(std::string suffix, std::uint64_t afterBytes, int error) {
  readFault() = ReadFault{std::move(suffix), afterBytes, error};
}

Status removeOpenFile(int fd, const std::string& path) {
  struct stat mine {}, named {};
  if (::fstat(fd, &mine) != 0) return Status::system(errno, "cannot delete", path);
  // lstat does not follow a symbolic link, so a link put in place of the file has another inode
  // and is left alone. A missing or replaced name counts as success.
  if (::lstat(path.c_str(), &named) != 0 || mine.st_dev != named.st_dev || mine.st_ino != named.st_ino) return {};
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return Status::system(errno, "cannot delete", path);
  return {};
}

File::~File() { close(); }

// The source must lose its descriptor, or its destructor would close the one now held here.
File::File(File&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_)), offset_(other.offset_) {
  other.fd_ = -1;
}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = other.fd_;
    path_ = std::move(other.path_);
    offset_ = other.offset_;
    other.fd_ = -1;
  }
  return *this;
}

Status File::openWith(std::string_view path, int flags, const char* what) {
  close();
  path_ = mapPath(path);
  offset_ = 0;
  fd_ = ::open(path_.c_str(), flags | O_CLOEXEC, 0666);
  if (fd_ < 0) return Status::system(errno, what, path_);
  return {};
}

Status File::create(std::string_view path) {
  return openWith(path, O_RDWR | O_CREAT | O_TRUNC, "cannot create");
}

Status File::openRead(std::string_view path) {
  return openWith(path, O_RDONLY, "cannot open");
}

Status File::openReadWrite(std::string_view path) {
  return openWith(path, O_RDWR, "cannot open");
}

Status File::openAppend(std::string_view path) {
  return openWith(path, O_WRONLY | O_CREAT | O_APPEND, "cannot open");
}

Status File::createExclusive(std::string_view path) {
  Status status = openWith(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, "cannot create");
  if (!status) return status;
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    // The close and unlink below can overwrite errno, so the lock's error is saved first.
    int err = errno;
    ::close(fd_);
    fd_ = -1;
    ::unlink(path_.c_str());
    return Status::system(err, "cannot lock", path_);
  }
  return {};
}

Status File::write(std::string_view bytes) {
  if (fd_ < 0) return Status::invalid("write to a file that is not open");
  IoCount put = writeAll(fd_, bytes.data(), bytes.size());
  if (put.error) return Status::system(put.error, "cannot write", path_);
  return {};
}

Result<std::size_t> File::read(char* buffer, std::size_t size) {
  if (fd_ < 0) return {0, Status::invalid("read from a file that is not open")};
  const ReadFault& fault = readFault();
  if (!fault.suffix.empty() && path_.ends_with(fault.suffix)) {
    if (offset_ >= fault.afterBytes) return {0, Status::system(fault.error, "cannot read", path_)};
    // Shortens the read to end exactly at the fault point. With afterBytes 100 and offset 60, a
    // request for 64 bytes becomes 40, and the next read fails at offset 100.
    size = static_cast<std::size_t>(std::min<std::uint64_t>(size, fault.afterBytes - offset_));
  }
  ssize_t n = readSome(fd_, buffer, size);
  if (n < 0) return {0, Status::system(errno, "cannot read", path_)};
  offset_ += static_cast<std::uint64_t>(n);
  return {static_cast<std::size_t>(n), {}};
}

// Counts from 0 wherever the descriptor stands; seek or rewind brings the count and the real
// position together.
void File::adopt(int fd, std::string path) {
  close();
  fd_ = fd;
  path_ = std::move(path);
  offset_ = 0;
}

int File::release() {
  int fd = fd_;
  fd_ = -1;
  return fd;
}

Status File::rewind() { return seek(0); }

Status File::seek(std::uint64_t offset) {
  if (fd_ < 0) return Status::invalid("seek in a file that is not open");
  if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) return Status::system(errno, "cannot seek", path_);
  offset_ = offset;
  return {};
}

Status File::truncate() {
  if (fd_ < 0) return Status::invalid("truncate of a file that is not open");
  if (::ftruncate(fd_, 0) != 0) return Status::system(errno, "cannot write", path_);
  // ftruncate leaves the file position where it was, so without the rewind a later write could
  // leave a gap of zero bytes at the start.
  return rewind();
}

Status File::removeAndClose() {
  if (fd_ < 0) return {};
  Status status = removeOpenFile(fd_, path_);
  Status closed = close();
  // Both steps run in any case; a failed delete is reported ahead of a failed close.
  return status ? closed : status;
}

Status File::close() {
  if (fd_ < 0) return {};
  int rc = ::close(fd_);
  // Cleared even when the close fails, so that no later call closes a number the system may have
  // given to another file.
  fd_ = -1;
  if (rc != 0 && errno != EINTR) return Status::system(errno, "cannot close", path_);
  return {};
}

}  // namespace tavro::fs
