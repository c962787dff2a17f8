// The picture loader: BMP, JPEG and PNG files named by picture tags.
#include "fuzz_support.h"
#include "platform/printing/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto picture = tavro::printing::decodeImage(std::string(tavro::fuzz::bytes(data, size)));
  if (!picture) {
    if (picture.error().message().empty()) __builtin_trap();  // a failure says why
    return 0;
  }
  const tavro::printing::Image& image = picture.value();
  if (image.format != tavro::printing::ImageFormat::Jpeg &&
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height)
    __builtin_trap();  // a picture must hold the pixels it says it has
  return 0;
}
