// Public routines reachable from expression texts by name (case-insensitive).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/value.h"

namespace tavro {

// Positional arguments; an empty position arrives as NIL and counts.
using Routine = std::function<Value(std::vector<Value>& args)>;

class Routines {
 public:
  // Registers (or replaces) a routine. The built-ins (ALLTRIM, INT, CHR, ...) are there
  // from the start.
  static void add(std::string_view name, Routine routine);
  static void remove(std::string_view name);
  static const Routine* find(std::string_view name);
  // Calls a routine; a missing one fails with Quit as the only choice.
  static Value call(std::string_view name, std::vector<Value>& args);
};

}  // namespace tavro
