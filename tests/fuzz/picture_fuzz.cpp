// The picture loader: BMP, JPEG and PNG files named by picture tags.
#include "fuzz_support.h"
#include "platform/printing/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tavro::printing::PictureLoad load = tavro::printing::decodePicture(std::string(tavro::fuzz::bytes(data, size)));
  if (load.ok && load.picture.format != tavro::printing::PictureFormat::Jpeg &&
      load.picture.pixels.size() != static_cast<std::size_t>(load.picture.width) * load.picture.height)
    __builtin_trap();  // a picture must hold the pixels it says it has
  return 0;
}
