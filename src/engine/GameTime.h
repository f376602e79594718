#pragma once
// Game time is integer ticks so that waits land on whole frames: 1/60 s is exactly
// 10000 ticks, and a 0.5 s wait started on frame 0 resumes on frame 30.

#include <cmath>
#include <cstdint>

namespace velkora::engine {

using Ticks = int64_t;
inline constexpr Ticks kTicksPerSecond = 600000;
inline constexpr Ticks kFrameTicks = kTicksPerSecond / 60;

inline Ticks SecondsToTicks(double s) {
  return static_cast<Ticks>(std::llround(s * kTicksPerSecond));
}
inline double TicksToSeconds(Ticks t) {
  return static_cast<double>(t) / kTicksPerSecond;
}

}  // namespace velkora::engine
