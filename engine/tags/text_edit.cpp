#include "engine/tags/text_edit.h"

namespace tavro::engine {

std::string removeAll(std::string_view text, std::string_view what) {
  if (what.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  for (std::size_t hit; (hit = text.find(what, pos)) != std::string_view::npos; pos = hit + what.size())
    out.append(text.substr(pos, hit - pos));
  out.append(text.substr(pos));
  return out;
}

}  // namespace tavro::engine
