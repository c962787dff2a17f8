#include "frontend/file_failure.h"

#include <string>

#include "runtime/error.h"

namespace tavro::frontend {

bool withFileRetry(std::string_view description, std::string_view file, const std::function<Status()>& op) {
  return withDefaultHandler([&]() -> bool {
    Status status = op();
    if (status) return true;
    RuntimeError failure("TAVRO", 1001, std::string(description));
    failure.cause(status.error()).file(std::string(file)).retry().defaultable();
    throw failure;
  });
}

}  // namespace tavro::frontend
