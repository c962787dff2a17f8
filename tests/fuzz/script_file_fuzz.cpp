// The spooler's script reader over any bytes: every line gives an entry of bounded size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "frontend/script_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const std::string& line : tavro::frontend::scriptLines(text)) {
    if (line.size() > 79) std::abort();
    tavro::frontend::ScriptEntry e = tavro::frontend::scriptEntry(line);
    if (e.mask.size() > 79 || e.printer.size() > 79 || (!e.pitch.empty() && e.pitch.size() != 2)) std::abort();
    (void)e.matches(line);
  }
  return 0;
}
