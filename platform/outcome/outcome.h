// The outcome of every operation that can fail: a value, or an error that says what
// failed in the system's own words, with the operating system's code and the file.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace tavro {

enum class Failure {
  System,            // the OS refused; code holds errno
  SharingViolation,  // another open holds a conflicting lock; code is 32
  Corrupt,           // the file's contents are not what its format promises
  Invalid,           // a bad argument or an operation the current state does not allow
  Refused,           // a device, program or peer said no; text says how
};

// The code the callers show and test for a refused open (the DOS sharing violation).
inline constexpr int kSharingViolationCode = 32;

// Messages are in the system's language (code page 850): the text is the system's own
// words for what failed, and the operating system's reason is added to it. Where the
// system shows a sentence of its own, detail() follows it.
struct Error {
  Failure failure = Failure::Refused;
  int code = 0;       // errno, kSharingViolationCode, or 0 when the OS gave none
  std::string text;   // what failed, without the file
  std::string path;   // the file it concerns (the file system's bytes), "" when none

  // The operating system's reason for a System failure (code page 850), else "".
  std::string reason() const;
  // "path: text: reason", each part only when there is one; the path as it shows among
  // the system's texts (cp850::shownFileName).
  std::string message() const;
  // The OS reason, or the text when the OS gave none: what follows a sentence of the
  // system's own that names the file itself.
  std::string why() const;
  // "path: why()", for a sentence that says what failed but not where.
  std::string detail() const;

  bool sharingViolation() const { return failure == Failure::SharingViolation; }

  static Error system(int code, std::string text, std::string path = {});
  static Error sharing(std::string path);
  static Error corrupt(std::string path, std::string why);
  static Error invalid(std::string why);
  static Error refused(std::string why, std::string path = {});
};

// value() of a failure and error() of a success throw std::bad_variant_access (or
// std::bad_optional_access): a mistake, never undefined behaviour.
template <class T = void>
class [[nodiscard]] Outcome {
 public:
  Outcome(T value) : held_(std::move(value)) {}  // NOLINT: a value is a success
  Outcome(Error error) : held_(std::move(error)) {}  // NOLINT: an error is a failure

  bool ok() const { return held_.index() == 0; }
  explicit operator bool() const { return ok(); }

  const T& value() const& { return std::get<0>(held_); }
  T& value() & { return std::get<0>(held_); }
  T&& value() && { return std::get<0>(std::move(held_)); }
  T valueOr(T fallback) const { return ok() ? std::get<0>(held_) : std::move(fallback); }

  const Error& error() const { return std::get<1>(held_); }

 private:
  std::variant<T, Error> held_;
};

template <>
class [[nodiscard]] Outcome<void> {
 public:
  Outcome() = default;
  Outcome(Error error) : error_(std::move(error)) {}  // NOLINT: an error is a failure

  bool ok() const { return !error_.has_value(); }
  explicit operator bool() const { return ok(); }
  const Error& error() const { return error_.value(); }

 private:
  std::optional<Error> error_;
};

using Status = Outcome<void>;

}  // namespace tavro
