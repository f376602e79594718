/*
 * Converts seconds to ticks, testing NaN (zero span) and the limits before llround, whose result
 * is unspecified outside its range.
 */
#include "platform/TimeSpan.h"

#include <cmath>

namespace velkora::platform {

TimeSpan TimeSpan::FromSeconds(double seconds) {
  constexpr double kLimit = 9.0e18;
  double t = seconds * static_cast<double>(kTicksPerSecond);
  if (std::isnan(t)) return TimeSpan();
  if (t >= kLimit) return TimeSpan(static_cast<int64_t>(kLimit));
  if (t <= -kLimit) return TimeSpan(-static_cast<int64_t>(kLimit));
  return TimeSpan(std::llround(t));
}

}  // namespace velkora::platform
