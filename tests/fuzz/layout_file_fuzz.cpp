// The dialog's layout file reader on arbitrary bytes: it must never crash, and every
// value it gives back is a text or a logical.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "dialog/layout_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tavro::dialog;
  const Layout layout = parseLayout(tavro::fuzz::bytes(data, size));
  for (const auto* v : {&layout.movx, &layout.movy, &layout.colour, &layout.shadow}) {
    if (!*v) continue;
    if (!(*v)->isText() && !(*v)->isLogical()) std::abort();
    (void)layoutNumber(**v);
  }
  return 0;
}
