// Images for the page: Windows bitmap, JPEG or PNG, told apart by their first bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

struct ImageLoad {
  bool ok = false;
  std::string error;  // why the image could not be loaded
  Image image;
};

// Only regular files are opened; a file that is not a whole picture of a known kind,
// or whose declared size is over the limits, fails with a message.
ImageLoad loadImage(const std::string& path);
ImageLoad decodeImage(const std::string& bytes);

}  // namespace tavro::printing
