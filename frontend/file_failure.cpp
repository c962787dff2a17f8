/*
 * Describes a file failure as a TAVRO error offering Retry and Default, and leaves the repeating
 * to withDefaultHandler().
 */
#include "frontend/file_failure.h"

#include <string>

#include "runtime/error.h"

namespace tavro::frontend {

bool withFileRetry(std::string_view description, std::string_view file, const std::function<Status()>& op) {
  RuntimeError failure("TAVRO", 1001, std::string(description));
  failure.file(std::string(file)).retry().defaultable();
  return withDefaultHandler(failure, op);
}

}  // namespace tavro::frontend
