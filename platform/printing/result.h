// The outcome of a printing operation that can fail: a failure carries the reason.
#pragma once

#include <string>

namespace tavro::printing {

struct Result {
  bool ok = true;
  std::string message;  // code page 850
  std::string written;  // the file the built-in PDF printer wrote (code page 850), else ""

  static Result success() { return {}; }
  static Result failure(std::string why) { return {false, std::move(why), {}}; }
};

}  // namespace tavro::printing
