/*
 * Tells the time of day in seconds since local midnight. VirtualClock keeps the time itself in
 * now_ until followRealTime makes it an offset, which is then added to the system time at each
 * reading.
 */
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

namespace {
// fmod keeps the sign of its first argument, hence the added day: -10 gives 86390, and 86400 gives
// 0.
double wrapDay(double seconds) { return std::fmod(std::fmod(seconds, kDay) + kDay, kDay); }
}  // namespace

double VirtualClock::secondsSinceMidnight() {
  return real_ ? wrapDay(SystemClock().secondsSinceMidnight() + now_) : now_;
}

void VirtualClock::set(double seconds) {
  now_ = real_ ? wrapDay(seconds - SystemClock().secondsSinceMidnight()) : wrapDay(seconds);
}

void VirtualClock::advance(double seconds) { now_ = real_ ? now_ + seconds : wrapDay(now_ + seconds); }

void VirtualClock::followRealTime() {
  real_ = true;
  now_ = 0;
}

}  // namespace tavro::terminal
