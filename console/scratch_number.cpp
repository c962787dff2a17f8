#include "console/scratch_number.h"

#include <cmath>

#include "console/console.h"
#include "runtime/program.h"

namespace tavro {

double RAN(const Value& maximum) {
  double max = maximum.isNumber() ? maximum.asNumber() : 100;
  if (std::isnan(max)) max = 100;
  terminal::Clock& clock = console::current().clock();
  double t = clock.secondsSinceMidnight();
  while (max > t) {
    double next = t * 100 + clock.secondsSinceMidnight();
    if (!(next > t)) break;  // a clock standing at midnight would never get there
    t = next;
  }
  double& seed = randomSeed();
  // A remainder by zero is a division by zero, which yields 0.
  double r = (max == 0 ? 0 : std::fmod(seed * t, max)) + 1;
  seed = (seed + t) / r;
  return std::trunc(r);
}

}  // namespace tavro
