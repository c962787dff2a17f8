// An application with a picture decoder of its own under the names the library's
// decoder uses inside: the library still decodes a picture with its own.
#include <cstdio>
#include <string>

#include "tavro/platform/printing/image.h"

extern "C" {
// This application's decoder takes no picture at all.
int stbi_info_from_memory(const unsigned char*, int, int*, int*, int*) { return 0; }
unsigned char* stbi_load_from_memory(const unsigned char*, int, int*, int*, int*, int) { return nullptr; }
const char* stbi_failure_reason() { return "the application's own decoder"; }
void stbi_image_free(void*) {}
}

// A 2 by 1 bitmap, 24 bits: one red pixel, one blue.
std::string bitmap() {
  const unsigned char bytes[] = {'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  // file header
                                 40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0,
                                 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                 0, 0, 255, 255, 0, 0, 0, 0};  // B G R, B G R, padding
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

int main() {
  const tavro::Outcome<tavro::printing::Image> picture = tavro::printing::decodeImage(bitmap());
  if (!picture) {
    std::printf("refused: %s\n", picture.error().message().c_str());
    return 1;
  }
  const tavro::printing::Image& image = picture.value();
  std::printf("%dx%d %08x %08x\n", image.width, image.height, image.pixels[0], image.pixels[1]);
  return 0;
}
