/*
 * Builds the failure values that callers pass on, pairing a kind and a code with a finished
 * English message.
 */
#include "platform/fs/status.h"

#include <cstring>

namespace tavro::fs {

Status Status::system(int err, const std::string& what, const std::string& path) {
  return {Failure::System, err, what + " " + path + ": " + std::strerror(err), path};
}

std::string Status::reason() const { return osCode ? std::string(std::strerror(osCode)) : message; }

Status Status::sharing(const std::string& path) {
  return {Failure::SharingViolation, kSharingViolationCode,
          "sharing violation: " + path + " is in use by another open"};
}

Status Status::corrupt(const std::string& path, const std::string& why) {
  // Code 0 says no system call failed, so reason() falls back to the message.
  return {Failure::Corrupt, 0, path + ": " + why, path};
}

Status Status::invalid(const std::string& why) { return {Failure::Invalid, 0, why}; }

}  // namespace tavro::fs
