/*
 * Keeps real time passed and manual shifts as two tick sums: the wall clock adds both to the
 * start, monotonic time reads only the first.
 */
#include "backends/headless/ScriptedClock.h"

#include <cmath>

namespace velkora::platform {

ScriptedClock::ScriptedClock(DateTime start_local, int utc_offset_minutes)
    : start_ticks_(start_local.Ticks()), zone_(utc_offset_minutes) {}

DateTime ScriptedClock::NowLocal() {
  return DateTime(start_ticks_ + std::llround(advanced_ + shifted_), DateTimeKind::Local);
}

int64_t ScriptedClock::MonotonicTicks() {
  return std::llround(advanced_);
}

void ScriptedClock::Advance(double seconds) {
  // Zero, negative and NaN amounts are dropped, so the monotonic sum cannot shrink.
  if (seconds > 0) advanced_ += seconds * DateTime::kTicksPerSecond;
}

void ScriptedClock::Shift(double seconds) {
  shifted_ += seconds * DateTime::kTicksPerSecond;
}

}  // namespace velkora::platform
