// A finished PDF another program wrote, read back to ask a viewer for its copies.
#include "fuzz_support.h"
#include "platform/printing/pdf_update.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string pdf(tavro::fuzz::bytes(data, size));
  tavro::printing::PdfSource source{pdf.size(), [&pdf](std::uint64_t offset, std::size_t length) {
                                      return offset < pdf.size() ? pdf.substr(offset, length) : std::string();
                                    }};
  (void)tavro::printing::viewerCopiesUpdate(source, 2);
  return 0;
}
