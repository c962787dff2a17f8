/*
 * Turns a failed file operation into a runtime error raised inside the default error handler,
 * whose answer decides whether the operation runs again.
 */
#include "frontend/file_failure.h"

#include <string>

#include "runtime/error.h"

namespace tavro::frontend {

bool withFileRetry(std::string_view description, std::string_view file, const std::function<fs::Status()>& op) {
  // The call to op belongs inside the lambda, because Retry runs the lambda from its start.
  return withDefaultHandler([&]() -> bool {
    fs::Status status = op();
    if (status) return true;
    RuntimeError failure("TAVRO", 1001, std::string(description));
    failure.file(std::string(file)).retry().defaultable();
    if (status.osCode) failure.osCode(status.osCode);
    throw failure;
  });
}

}  // namespace tavro::frontend
