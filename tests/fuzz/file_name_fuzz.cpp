// File names as the file system gives them: any bytes. Shown, handed on as UTF-8 or
// upper-cased, a UTF-8 name stays UTF-8 and nothing else breaks.
#include <cstdlib>

#include "fuzz_support.h"
#include "platform/codepage/cp850.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tavro::cp850;
  const std::string_view name = tavro::fuzz::bytes(data, size);
  const bool utf8 = decodeUtf8(name).has_value();
  (void)shownFileName(name);
  if (!decodeUtf8(fileNameUtf8(name))) std::abort();
  if (utf8 && !decodeUtf8(upperFileName(name))) std::abort();
  return 0;
}
