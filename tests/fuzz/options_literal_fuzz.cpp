// The print options literal ("{NIL,.T.}"), read from a command line or a script.
#include "frontend/options_literal.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = tavro::fuzz::bytes(data, size);
  if (tavro::frontend::isOptionsLiteral(text)) (void)tavro::frontend::parseOptionsLiteral(text);
  (void)tavro::frontend::parseOptionsLiteral(text);
  return 0;
}
