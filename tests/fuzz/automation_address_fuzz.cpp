// Range addresses and title rows come from report text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/automation/address.h"

// Feeds arbitrary text to both address parsers and traps when an accepted area leaves the sheet or
// has its edges reversed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto a = tavro::automation::parseArea(text)) {
    // Lower limits are tested on top and left only, since the order checks carry them over to
    // bottom and right.
    if (a->top < 1 || a->bottom > tavro::automation::kMaxRow || a->left < 1 ||
        a->right > tavro::automation::kMaxColumn || a->top > a->bottom || a->left > a->right)
      __builtin_trap();
  }
  tavro::automation::parseRows(text);
  return 0;
}
