/*
 * Gives equal styles and equal texts one shared id, by looking them up in a hash map and appending
 * to a vector when they are new. Ids are positions in those vectors and stay valid as they grow.
 */
#include "platform/automation/style.h"

#include <cstring>
#include <functional>
#include <tuple>

namespace tavro::automation {
namespace {

// A property missing here would let two different looks count as equal and share an entry.
auto fields(const Style& s) {
  return std::tie(s.font, s.numberFormat, s.size, s.bold, s.italic, s.strikethrough, s.shadow, s.outline,
                  s.superscript, s.subscript, s.wrap, s.underline, s.fontColour, s.fill, s.border[0], s.border[1],
                  s.border[2], s.border[3], s.horizontal, s.vertical);
}

}  // namespace

bool Style::operator==(const Style& o) const { return fields(*this) == fields(o); }

std::size_t StyleTable::Hash::operator()(const Style& s) const {
  std::size_t h = std::hash<double>()(s.size);
  auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
  mix(s.font);
  mix(s.numberFormat);
  mix(s.bold | s.italic << 1 | s.strikethrough << 2 | s.shadow << 3 | s.outline << 4 | s.superscript << 5 |
      s.subscript << 6 | s.wrap << 7);
  // The cast drops the sign extension: -4142 is mixed in as 61394.
  for (std::int16_t v : {s.underline, s.fontColour, s.fill, s.border[0], s.border[1], s.border[2], s.border[3],
                         s.horizontal, s.vertical})
    mix(static_cast<std::uint16_t>(v));
  return h;
}

StyleTable::StyleTable() {
  // General must be the first text, since number format 0 stands for it.
  text(kGeneralFormat);
  Style base;
  base.font = text(kDefaultFont);
  base.numberFormat = 0;
  // Becomes id 0, with which a Sheet's default style begins.
  intern(base);
}

std::uint32_t StyleTable::intern(const Style& style) {
  auto [it, added] = ids_.try_emplace(style, static_cast<std::uint32_t>(styles_.size()));
  if (added) styles_.push_back(style);
  return it->second;
}

std::uint32_t StyleTable::text(const std::string& s) {
  auto [it, added] = textIds_.try_emplace(s, static_cast<std::uint32_t>(texts_.size()));
  if (added) texts_.push_back(s);
  return it->second;
}

}  // namespace tavro::automation
