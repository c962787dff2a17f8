/*
 * Builds errors of each failure kind and turns them into text. The factories fill the fields, and
 * reason(), why(), message() and detail() derive their wording from these at each call, so no
 * composed text is stored.
 */
#include "platform/outcome/outcome.h"

#include <cstring>
#include <initializer_list>

#include "platform/codepage/cp850.h"

namespace tavro {

std::string Error::reason() const {
  // Only a System code is an errno. Code 0 is shut out too, since glibc's strerror(0) would add
  // "Success" to a failure.
  if (failure != Failure::System || code == 0) return {};
  return cp850::fromUtf8(std::strerror(code));
}

namespace {

std::string joined(std::initializer_list<std::string> parts) {
  std::string out;
  for (const std::string& part : parts) {
    // Empty parts leave no stray separator: "A.DBF", "" and "x" give "A.DBF: x".
    if (part.empty()) continue;
    if (!out.empty()) out += ": ";
    out += part;
  }
  return out;
}

}  // namespace

std::string Error::message() const { return joined({cp850::shownFileName(path), text, reason()}); }

std::string Error::why() const {
  std::string os = reason();
  return os.empty() ? text : os;
}

std::string Error::detail() const { return joined({cp850::shownFileName(path), why()}); }

Error Error::system(int code, std::string text, std::string path) {
  return {Failure::System, code, std::move(text), std::move(path)};
}

Error Error::sharing(std::string path) {
  return {Failure::SharingViolation, kSharingViolationCode, "em uso por outro programa", std::move(path)};
}

Error Error::corrupt(std::string path, std::string why) {
  return {Failure::Corrupt, 0, std::move(why), std::move(path)};
}

Error Error::invalid(std::string why) { return {Failure::Invalid, 0, std::move(why), {}}; }

Error Error::refused(std::string why, std::string path) {
  return {Failure::Refused, 0, std::move(why), std::move(path)};
}

}  // namespace tavro
