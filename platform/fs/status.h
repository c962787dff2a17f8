// Outcome of a file or table operation: failures come back as values, never as throws.
#pragma once

#include <string>
#include <utility>

namespace tavro::fs {

enum class Failure {
  None,
  System,            // the OS refused; osCode holds errno
  SharingViolation,  // another open holds a conflicting lock; osCode is 32
  Corrupt,           // the file's contents are not what its format promises
  Invalid,           // a bad argument or an operation the current state does not allow
};

// The code the callers show and test for a refused open (the DOS sharing violation).
inline constexpr int kSharingViolationCode = 32;

struct Status {
  Failure failure = Failure::None;
  int osCode = 0;       // OS error code when there is one, else 0
  std::string message;  // English: what failed, with the file name
  std::string path;     // the file that failed, when there is one

  // The system's reason alone (strerror), or the message when there is none.
  std::string reason() const;

  bool ok() const { return failure == Failure::None; }
  explicit operator bool() const { return ok(); }
  bool sharingViolation() const { return failure == Failure::SharingViolation; }

  static Status success() { return {}; }
  // errno-based failure; the message becomes "what: path: strerror".
  static Status system(int err, const std::string& what, const std::string& path);
  static Status sharing(const std::string& path);
  static Status corrupt(const std::string& path, const std::string& why);
  static Status invalid(const std::string& why);
};

template <class T>
struct Result {
  T value{};
  Status status;

  bool ok() const { return status.ok(); }
  explicit operator bool() const { return ok(); }
};

}  // namespace tavro::fs
