// The dialog's layout file reader on arbitrary bytes: it must never crash, every value
// it gives back is a text or a logical, and the file read in pieces (as it is read from
// disk) gives what the whole file gives.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "dialog/layout_file.h"
#include "fuzz_support.h"

namespace {

std::string shown(const std::optional<tavro::Value>& v) {
  if (!v) return "-";
  if (v->isLogical()) return v->asBool() ? ".T." : ".F.";
  if (!v->isText()) std::abort();
  return "'" + v->asText();
}

std::string shown(const tavro::dialog::Layout& l) {
  return shown(l.movx) + shown(l.movy) + shown(l.colour) + shown(l.shadow);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tavro::dialog;
  const std::string_view bytes = tavro::fuzz::bytes(data, size);
  const Layout layout = parseLayout(bytes);
  for (const auto* v : {&layout.movx, &layout.movy, &layout.colour, &layout.shadow})
    if (*v) (void)layoutNumber(**v);
  const std::size_t piece = size ? 1 + data[0] % 97 : 1;
  LayoutParser parser;
  for (std::size_t at = 0; at < bytes.size(); at += piece) parser.feed(bytes.substr(at, piece));
  if (shown(parser.finish()) != shown(layout)) std::abort();
  return 0;
}
