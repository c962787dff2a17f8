// Clocks for the console: the real local time and a virtual one for headless runs.
#pragma once

#include "platform/terminal/terminal.h"

namespace tavro::terminal {

class SystemClock : public Clock {
 public:
  double secondsSinceMidnight() override;
};

// Moves only when told; wraps at midnight like the real one.
class VirtualClock : public Clock {
 public:
  explicit VirtualClock(double start = 12 * 3600.0) : now_(start) {}
  double secondsSinceMidnight() override { return now_; }
  void set(double seconds);
  void advance(double seconds);

 private:
  double now_;
};

}  // namespace tavro::terminal
