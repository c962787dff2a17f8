// Shared by the tests that look at printed pages: a part of a PDF page rendered by
// pdftoppm (poppler-utils) and read back pixel by pixel.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/printing/testing/pdf_inspect.h"

namespace tavro::engine::testing {

struct Raster {
  int width = 0, height = 0, channels = 1;
  std::string pixels;
  // The grey level, or one colour channel, of a pixel.
  int at(int x, int y, int channel = 0) const {
    return static_cast<unsigned char>(pixels[(static_cast<std::size_t>(y) * width + x) * channels + channel]);
  }
};

inline Raster readNetpbm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  Raster r;
  int max = 0;
  in >> magic >> r.width >> r.height >> max;
  in.get();
  r.channels = magic == "P6" ? 3 : 1;
  r.pixels.assign(std::istreambuf_iterator<char>(in), {});
  EXPECT_EQ(r.pixels.size(), static_cast<std::size_t>(r.width) * r.height * r.channels) << path;
  return r;
}

// A part of the first page at `dpi`, given in device units (600 per inch) of the page;
// `out` is the image's path without its extension.
inline Raster rasterOf(const std::string& pdf, const std::string& out, int dpi, int x, int y, int w, int h,
                       bool colour) {
  const double k = dpi / 600.0;
  // Without smoothing, so that edges stay where the surface put them.
  std::vector<std::string> args = {"pdftoppm", "-r", std::to_string(dpi), "-aa", "no", "-aaVector", "no",
                                   "-x", std::to_string(int(x * k)), "-y", std::to_string(int(y * k)),
                                   "-W", std::to_string(int(w * k)), "-H", std::to_string(int(h * k)),
                                   "-singlefile", pdf, out};
  if (!colour) args.insert(args.begin() + 1, "-gray");
  printing::inspect::run(args);
  return readNetpbm(out + (colour ? ".ppm" : ".pgm"));
}

}  // namespace tavro::engine::testing
