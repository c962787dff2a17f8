// The cells LibreOffice writes as CSV when it computes a workbook: read back for the
// preview, so any bytes must read as fields and nothing worse.
#include "fuzz_support.h"
#include "platform/automation/computed_texts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::size_t bytes = 0;
  tavro::automation::readCsvCells(tavro::fuzz::bytes(data, size),
                                  [&](int, int, std::string_view text) { bytes += text.size(); });
  if (bytes > size) __builtin_trap();  // a field holds only bytes of the input
  return 0;
}
