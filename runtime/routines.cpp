/*
 * Keeps a process-wide map from upper-cased names to routines, which makes lookups ignore letter
 * case. Its first use loads the built-ins, so a later add under a built-in's name replaces it.
 */
#include "runtime/routines.h"

#include <unordered_map>

#include "platform/codepage/cp850.h"
#include "runtime/builtins.h"
#include "runtime/error.h"

namespace tavro {

namespace {
std::unordered_map<std::string, Routine>& registry() {
  static std::unordered_map<std::string, Routine> map = [] {
    std::unordered_map<std::string, Routine> m;
    for (auto& [name, fn] : builtinRoutines()) m[cp850::upper(name)] = std::move(fn);
    return m;
  }();
  return map;
}
}  // namespace

void Routines::add(std::string_view name, Routine routine) {
  registry()[cp850::upper(name)] = std::move(routine);
}

void Routines::remove(std::string_view name) { registry().erase(cp850::upper(name)); }

const Routine* Routines::find(std::string_view name) {
  auto& map = registry();
  auto found = map.find(cp850::upper(name));
  // The pointer leads into the map: adding other routines leaves it valid, removing this one does
  // not.
  return found == map.end() ? nullptr : &found->second;
}

Value Routines::call(std::string_view name, std::vector<Value>& args) {
  const Routine* r = find(name);
  if (!r) throw errors::noRoutine(cp850::upper(name));
  return (*r)(args);
}

}  // namespace tavro
