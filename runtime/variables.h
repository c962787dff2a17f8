// Dynamically scoped variables and the record of active routines.
//
// One visible binding per name, whatever the letter case. A program-wide (public)
// binding lives to program end; a routine-scoped (private) one belongs to the routine
// frame that declared it, or that first assigned the undeclared name, and hides earlier
// bindings until that frame ends.
#pragma once

#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/value.h"

namespace tavro {

// An active routine: create one at the top of every routine that owns variables or
// should appear in the "Called from" list (`RoutineFrame frame("DBCHOICE", line);`).
// Frames nest strictly (one thread, RAII); the destructor removes the frame's privates.
class RoutineFrame {
 public:
  // Without a line, the line of the code that made the frame.
  explicit RoutineFrame(std::string name,
                        int line = static_cast<int>(std::source_location::current().line()));
  ~RoutineFrame();
  RoutineFrame(const RoutineFrame&) = delete;
  RoutineFrame& operator=(const RoutineFrame&) = delete;

  // The source line the routine stands at now (for "Called from" and hot keys).
  void at(int line);
  const std::string& name() const { return name_; }
  int line() const { return line_; }

 private:
  friend struct VariableStore;
  std::string name_;
  int line_;
  std::size_t depth_;
};

struct ActiveRoutine {
  std::string name;
  int line = 0;
};
// Active routines, innermost first.
std::vector<ActiveRoutine> activeRoutines();
// The routine `levels` above the innermost one (0: the innermost); none when there are
// fewer frames. A key wait with its own frame asks for routineAbove(2).
std::optional<ActiveRoutine> routineAbove(std::size_t levels);

namespace vars {

// Program-wide: creates the name holding .F. only when it has no binding at all.
void declarePublic(std::string_view name);
// Routine-scoped in the innermost frame, hiding any earlier binding until it ends.
// Declaring a name the innermost frame already owns just sets it.
void declarePrivate(std::string_view name, Value initial = Value());
// Updates the visible binding; a name with none becomes a private of the innermost frame.
void assign(std::string_view name, Value value);
// The visible variable (fields are not looked at).
std::optional<Value> lookup(std::string_view name);
bool exists(std::string_view name);
// A name as an expression reads it: a field of the current table first, then the
// variable; otherwise the default error handler is asked, with Retry offered (Default
// gives NIL).
Value read(std::string_view name);

// Drops every binding (program end).
void clearAll();

}  // namespace vars
}  // namespace tavro
