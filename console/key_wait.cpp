#include "console/key_wait.h"

#include <optional>

#include "console/console.h"
#include "runtime/variables.h"

namespace tavro {

int HOTINKEY(const Value& seconds, const Value& /*mask*/) {
  RoutineFrame frame("HOTINKEY");
  std::optional<double> wait;
  if (seconds.isNumber()) wait = seconds.asNumber();
  console::Console& con = console::current();
  int key = con.inkey(wait);
  if (key == 0) return 0;
  if (console::HotKeyHandler handler = con.hotKey(key)) {
    // This frame, the routine that asked for the key, then its caller.
    std::optional<ActiveRoutine> caller = routineAbove(2);
    handler(caller ? caller->name : std::string(), caller ? caller->line : 0);
  }
  return key;
}

}  // namespace tavro
