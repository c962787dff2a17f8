/*
 * Pairs each routine name with a lambda that checks the type of its first argument, throws
 * errors::argument under its own name on a mismatch, and ignores further arguments.
 */
#include "runtime/builtins.h"

#include <cmath>

#include "runtime/error.h"
#include "runtime/text.h"

namespace tavro {

namespace {
const Value& arg(std::vector<Value>& args, std::size_t i) {
  // Static, so the returned reference stays valid after the call when the argument is absent.
  static const Value nil;
  return i < args.size() ? args[i] : nil;
}
}  // namespace

std::vector<std::pair<std::string, Routine>> builtinRoutines() {
  return {
      {"ALLTRIM",
       [](std::vector<Value>& a) -> Value {
         if (!arg(a, 0).isText()) throw errors::argument("ALLTRIM");
         return text::allTrim(arg(a, 0).asText());
       }},
      {"INT",
       [](std::vector<Value>& a) -> Value {
         if (!arg(a, 0).isNumber()) throw errors::argument("INT");
         return std::trunc(arg(a, 0).asNumber());
       }},
      {"CHR",
       [](std::vector<Value>& a) -> Value {
         if (!arg(a, 0).isNumber()) throw errors::argument("CHR");
         // Codes outside 0..255 are taken modulo 256, so every call gives one byte.
         long long n = text::toInt64(arg(a, 0).asNumber()) % 256;
         // The remainder keeps the sign of n: -1 stays -1 here and becomes 255.
         if (n < 0) n += 256;
         return std::string(1, static_cast<char>(n));
       }},
  };
}

}  // namespace tavro
