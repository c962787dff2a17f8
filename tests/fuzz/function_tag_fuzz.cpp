// The function-tag argument parser: "[*BOX(...)]" texts come from the report.
#include "engine/tags/function_call.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = tavro::fuzz::bytes(data, size);
  (void)tavro::engine::holdsFunctionTag(text);
  (void)tavro::engine::functionText(text);
  (void)tavro::engine::parseFunctionTag(text);
  return 0;
}
