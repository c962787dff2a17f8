/*
 * Keeps one POSIX descriptor per File and turns failed system calls into a Status carrying the
 * errno value and the path. The open and create methods all go through openWith, which first
 * closes what was held, then maps the name and restarts offset_ at 0. Reading and seeking move
 * offset_ along with the descriptor, but writing does not, so it is a read position only. A
 * process-wide fault record lets read act as if a matching file went bad at a chosen byte.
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
// One record for the whole process, built on first use; an empty suffix means that no fault is
// set.
ReadFault& readFault() {
  static ReadFault fault;
  return fault;
}

}  // namespace

// Declared for tests only, in fs/testing/read_fault.h.
void injectReadFault(std::string suffix, std::uint64_t afterBytes, int error) {
  readFault() = ReadFault{std::move(suffix), afterBytes, error};
}

int injectedReadFault(const std::string& path, std::uint64_t offset, std::uint64_t end) {
  const ReadFault& fault = readFault();
  // The range is half open: with afterBytes 100, [0, 100) passes, while [50, 101) and [100, 200)
  // hit the fault.
  const bool covered = offset <= fault.afterBytes && fault.afterBytes < end;
  return !fault.suffix.empty() && path.ends_with(fault.suffix) && covered ? fault.error : 0;
}

// Device and inode together tell whether the name still leads to the open file. lstat looks at the
// entry itself, so a symbolic link put in its place counts as another file. A missing name is a
// success, as there is nothing left to unlink.
Status removeOpenFile(int fd, const std::string& path) {
  struct stat mine {}, named {};
  if (::fstat(fd, &mine) != 0) return Error::system(errno, "n\xC6o foi poss\xA1vel apagar", path);
  if (::lstat(path.c_str(), &named) != 0 || mine.st_dev != named.st_dev || mine.st_ino != named.st_ino) return {};
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return Error::system(errno, "n\xC6o foi poss\xA1vel apagar", path);
  return {};
}

File::~File() { (void)close(); }

File::File(File&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_)), offset_(other.offset_) {
  // Leaves the source closed; otherwise both destructors would close the same number, which may by
  // then belong to another file.
  other.fd_ = -1;
}

File& File::operator=(File&& other) noexcept {
  // On self-assignment close() would drop the very descriptor that is about to be taken over.
  if (this != &other) {
    (void)close();
    fd_ = other.fd_;
    path_ = std::move(other.path_);
    offset_ = other.offset_;
    other.fd_ = -1;
  }
  return *this;
}

Status File::openWith(std::string_view path, int flags, const char* what) {
  (void)close();
  path_ = mapPath(path);
  offset_ = 0;
  fd_ = ::open(path_.c_str(), flags | O_CLOEXEC, 0666);
  if (fd_ < 0) return Error::system(errno, what, path_);
  return {};
}

Status File::create(std::string_view path) {
  return openWith(path, O_RDWR | O_CREAT | O_TRUNC, "n\xC6o foi poss\xA1vel criar");
}

Status File::openRead(std::string_view path) {
  return openWith(path, O_RDONLY, "n\xC6o foi poss\xA1vel abrir");
}

Status File::openReadNonBlocking(std::string_view path, bool followLink) {
  // With O_NONBLOCK, opening a FIFO for reading returns even when no writer has it open.
  return openWith(path, O_RDONLY | O_NONBLOCK | (followLink ? 0 : O_NOFOLLOW), "n\xC6o foi poss\xA1vel abrir");
}

Status File::openReadWrite(std::string_view path) {
  return openWith(path, O_RDWR, "n\xC6o foi poss\xA1vel abrir");
}

Status File::openAppend(std::string_view path) {
  return openWith(path, O_WRONLY | O_CREAT | O_APPEND, "n\xC6o foi poss\xA1vel abrir");
}

Status File::createExclusive(std::string_view path) {
  Status status = openWith(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, "n\xC6o foi poss\xA1vel criar");
  if (!status) return status;
  // Another process can open and lock the new file between its creation and this call. The name is
  // then unlinked, so no unlocked scratch file stays behind.
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, because close and unlink may overwrite errno.
    int err = errno;
    ::close(fd_);
    fd_ = -1;
    ::unlink(path_.c_str());
    return Error::system(err, "n\xC6o foi poss\xA1vel travar", path_);
  }
  return {};
}

Status File::write(std::string_view bytes) {
  if (fd_ < 0) return Error::invalid("grava\x87\xC6o em arquivo que n\xC6o est\xA0 aberto");
  IoCount put = writeAll(fd_, bytes.data(), bytes.size());
  if (put.error) return Error::system(put.error, "n\xC6o foi poss\xA1vel gravar", path_);
  return {};
}

Outcome<std::size_t> File::read(char* buffer, std::size_t size) {
  if (fd_ < 0) return Error::invalid("leitura de arquivo que n\xC6o est\xA0 aberto");
  const ReadFault& fault = readFault();
  if (!fault.suffix.empty() && path_.ends_with(fault.suffix)) {
    if (offset_ >= fault.afterBytes) return Error::system(fault.error, "n\xC6o foi poss\xA1vel ler", path_);
    // Shortens the read so that it stops right at the bad spot. With afterBytes 100 and reads of
    // 64 from a longer file, the calls give 64 bytes, then 36, then the error.
    size = static_cast<std::size_t>(std::min<std::uint64_t>(size, fault.afterBytes - offset_));
  }
  ssize_t n = readSome(fd_, buffer, size);
  if (n < 0) return Error::system(errno, "n\xC6o foi poss\xA1vel ler", path_);
  offset_ += static_cast<std::uint64_t>(n);
  return static_cast<std::size_t>(n);
}

void File::adopt(int fd, std::string path) {
  (void)close();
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
  if (fd_ < 0) return Error::invalid("posicionamento em arquivo que n\xC6o est\xA0 aberto");
  if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) return Error::system(errno, "n\xC6o foi poss\xA1vel posicionar", path_);
  offset_ = offset;
  return {};
}

Status File::truncate() {
  if (fd_ < 0) return Error::invalid("esvaziamento de arquivo que n\xC6o est\xA0 aberto");
  if (::ftruncate(fd_, 0) != 0) return Error::system(errno, "n\xC6o foi poss\xA1vel gravar", path_);
  // ftruncate leaves the file position where it was; without the rewind, a later write could start
  // past the end and leave a gap of zeros.
  return rewind();
}

Status File::removeAndClose() {
  if (fd_ < 0) return {};
  Status status = removeOpenFile(fd_, path_);
  Status closed = close();
  // A failed removal is reported ahead of a failed close, but the descriptor is closed in both
  // cases.
  return status ? closed : status;
}

Status File::close() {
  if (fd_ < 0) return {};
  int rc = ::close(fd_);
  // Cleared whatever close returned: Linux frees the number even on EINTR, so a second try could
  // close someone else's descriptor.
  fd_ = -1;
  if (rc != 0 && errno != EINTR) return Error::system(errno, "n\xC6o foi poss\xA1vel fechar", path_);
  return {};
}

}  // namespace tavro::fs
