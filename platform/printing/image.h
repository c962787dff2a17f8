// Images for the page: Windows bitmap, JPEG or PNG, told apart by their first bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/outcome/outcome.h"

namespace tavro::printing {

inline constexpr std::size_t kImageMaxBytes = 33554432;     // read no further
inline constexpr std::uint64_t kImageMaxPixels = 40000000;  // refuse larger pictures
inline constexpr int kImageMaxSide = 32767;

enum class ImageFormat { Bmp, Jpeg, Png };

struct Image {
  ImageFormat format = ImageFormat::Png;
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // premultiplied 0xAARRGGBB, row by row
  std::string jpeg;                   // the file's bytes, for a JPEG, embedded as they are
};

// Only regular files are opened. A file that cannot be opened or read is a System
// failure; one that is not a whole picture of a known kind is Corrupt, one whose
// declared size is over the limits Invalid, each with the file as its path.
Outcome<Image> loadImage(const std::string& path);
// The same for bytes already in hand (no path).
Outcome<Image> decodeImage(const std::string& bytes);

}  // namespace tavro::printing
