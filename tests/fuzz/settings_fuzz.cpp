// The configuration-line reader (both readers) and the print-options reader: the
// report's last line and the caller's options text are outside input.
#include "engine/job/job_settings.h"
#include "fuzz_support.h"

using namespace tavro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::bytes(data, size);
  for (auto reader : {engine::ConfigReader::Print, engine::ConfigReader::Spreadsheet}) {
    engine::JobSettings settings = engine::defaultSettings(text, reader);
    engine::readConfigLine(text, reader, settings);
    engine::readPrintOptions(Value(std::string(text)), settings);
    (void)engine::normalisePitch(text);
  }
  return 0;
}
