// Clocks for the console: the real local time and a virtual one for headless runs.
#pragma once

#include "platform/terminal/terminal.h"

namespace tavro::terminal {

class SystemClock : public Clock {
 public:
  double secondsSinceMidnight() override;
};

// Moves only when told; wraps at midnight like the real one. Following the real time,
// it reads the system clock plus what it was told to advance, so that a run without a
// terminal still waits without sleeping but never repeats the time of an earlier run.
class VirtualClock : public Clock {
 public:
  explicit VirtualClock(double start = 12 * 3600.0) : now_(start) {}
  double secondsSinceMidnight() override;
  void set(double seconds);
  void advance(double seconds);
  void followRealTime();

 private:
  double now_;
  bool real_ = false;  // now_ is then the offset from the system clock
};

}  // namespace tavro::terminal
