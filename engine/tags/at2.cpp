/*
 * Searches a slice of a text, converting between positions counted from 1 and offsets counted from
 * 0.
 */
#include "engine/tags/at2.h"

namespace tavro::engine {

long at2(std::string_view needle, std::string_view text, long start, long length) {
  if (needle.empty()) return 0;
  const std::size_t from = start < 1 ? 0 : static_cast<std::size_t>(start - 1);
  // Must come before substr, which throws for an offset past the end.
  if (from >= text.size()) return 0;
  std::string_view slice = text.substr(from);
  if (length >= 1) slice = slice.substr(0, static_cast<std::size_t>(length));
  const auto at = slice.find(needle);
  return at == std::string_view::npos ? 0 : static_cast<long>(at + 1);
}

}  // namespace tavro::engine
