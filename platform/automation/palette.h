// The spreadsheet application's standard 56-colour palette, reached by ColorIndex.
#pragma once

#include <cstdint>
#include <optional>

namespace tavro::automation {

inline constexpr int kPaletteSize = 56;

// 0xRRGGBB of a ColorIndex 1..56; nothing for any other index.
std::optional<std::uint32_t> paletteRgb(int colorIndex);

}  // namespace tavro::automation
