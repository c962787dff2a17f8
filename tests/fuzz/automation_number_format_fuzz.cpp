// Number formats come from report text: the first eight bytes are the value, the rest
// the format.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/automation/number_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 8) return 0;
  double v = 0;
  std::memcpy(&v, data, 8);
  std::string_view format(reinterpret_cast<const char*>(data) + 8, size - 8);
  tavro::automation::fileNumberFormat(format);
  for (auto kind : {tavro::automation::CellKind::Number, tavro::automation::CellKind::Date})
    tavro::automation::displayText({kind, v, {}}, format);
  return 0;
}
