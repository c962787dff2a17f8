#include "platform/fs/file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/fs/path.h"

namespace tavro::fs {

File::~File() { close(); }

File::File(File&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_)) {
  other.fd_ = -1;
}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = other.fd_;
    path_ = std::move(other.path_);
    other.fd_ = -1;
  }
  return *this;
}

Status File::openWith(std::string_view path, int flags, const char* what) {
  close();
  path_ = mapPath(path);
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
  Status status = openWith(path, O_RDWR | O_CREAT | O_EXCL, "cannot create");
  if (!status) return status;
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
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
  while (!bytes.empty()) {
    ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return Status::system(errno, "cannot write", path_);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

Result<std::size_t> File::read(char* buffer, std::size_t size) {
  if (fd_ < 0) return {0, Status::invalid("read from a file that is not open")};
  for (;;) {
    ssize_t n = ::read(fd_, buffer, size);
    if (n >= 0) return {static_cast<std::size_t>(n), {}};
    if (errno != EINTR) return {0, Status::system(errno, "cannot read", path_)};
  }
}

Status File::close() {
  if (fd_ < 0) return {};
  int rc = ::close(fd_);
  fd_ = -1;
  if (rc != 0 && errno != EINTR) return Status::system(errno, "cannot close", path_);
  return {};
}

}  // namespace tavro::fs
