// The picture loader: BMP, JPEG and PNG files named by picture tags.
#include "fuzz_support.h"
#include "platform/printing/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tavro::printing::ImageLoad load = tavro::printing::decodeImage(std::string(tavro::fuzz::bytes(data, size)));
  if (load.ok && load.image.format != tavro::printing::ImageFormat::Jpeg &&
      load.image.pixels.size() != static_cast<std::size_t>(load.image.width) * load.image.height)
    __builtin_trap();  // a picture must hold the pixels it says it has
  return 0;
}
