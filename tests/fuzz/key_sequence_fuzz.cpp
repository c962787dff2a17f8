// Terminal input: any bytes after ESC parse to a whole sequence or a prefix, never
// past what was given.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/terminal/key_sequence.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes = "\x1B" + std::string(reinterpret_cast<const char*>(data), size);
  auto seq = tavro::terminal::parseKeySequence(bytes);
  if (seq.status == tavro::terminal::KeySequence::Complete &&
      (seq.length == 0 || seq.length > bytes.size() || seq.length > tavro::terminal::kMaxKeySequence))
    std::abort();
  return 0;
}
