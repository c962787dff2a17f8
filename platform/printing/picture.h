// Pictures for the page: Windows bitmap, JPEG or PNG, told apart by their first bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavro::printing {

inline constexpr std::size_t kPictureMaxBytes = 33554432;     // read no further
inline constexpr std::uint64_t kPictureMaxPixels = 40000000;  // refuse larger pictures
inline constexpr int kPictureMaxSide = 32767;

enum class PictureFormat { Bmp, Jpeg, Png };

struct Picture {
  PictureFormat format = PictureFormat::Png;
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // premultiplied 0xAARRGGBB, row by row
  std::string jpeg;                   // the file's bytes, for a JPEG, embedded as they are
};

struct PictureLoad {
  bool ok = false;
  std::string error;  // why the picture could not be loaded
  Picture picture;
};

// Only regular files are opened; a file that is not a whole picture of a known kind,
// or whose declared size is over the limits, fails with a message.
PictureLoad loadPicture(const std::string& path);
PictureLoad decodePicture(const std::string& bytes);

}  // namespace tavro::printing
