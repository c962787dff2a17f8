#include "platform/terminal/clock.h"

#include <cmath>
#include <ctime>

namespace tavro::terminal {

namespace {
constexpr double kDay = 24 * 3600.0;
}

double SystemClock::secondsSinceMidnight() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm local{};
  localtime_r(&ts.tv_sec, &local);
  double whole = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
  return whole + std::floor(ts.tv_nsec / 1e6) / 1000.0;
}

void VirtualClock::set(double seconds) { now_ = std::fmod(std::fmod(seconds, kDay) + kDay, kDay); }

void VirtualClock::advance(double seconds) { set(now_ + seconds); }

}  // namespace tavro::terminal
