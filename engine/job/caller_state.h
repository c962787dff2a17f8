// What a print or a workbook build changes of its caller's state: the current work area
// and colour, and the screen when asked to. Put back on every path, a failure that ends
// the program included.
#pragma once

#include <optional>
#include <string>

#include "console/console.h"
#include "platform/dbf/work_areas.h"

namespace tavro::engine {

class CallerState {
 public:
  enum class Screen { Left, Restored };
  CallerState(console::Console& con, dbf::WorkAreas& areas, Screen screen);
  ~CallerState();
  CallerState(const CallerState&) = delete;
  CallerState& operator=(const CallerState&) = delete;

  // Puts it back now; again when this goes.
  void restore();

 private:
  console::Console& con_;
  dbf::WorkAreas& areas_;
  std::optional<std::string> screen_;
  std::string colour_;
  int area_;
};

}  // namespace tavro::engine
