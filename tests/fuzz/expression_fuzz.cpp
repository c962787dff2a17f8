// The expression parser (and compiler): the evaluator's texts are the system's own, but
// the parser must never fail on any text.
#include "fuzz_support.h"
#include "runtime/expr_eval.h"
#include "runtime/expr_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = tavro::fuzz::bytes(data, size);
  (void)tavro::expr::parse(text);
  return 0;
}
