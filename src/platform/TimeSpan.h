#pragma once

#include <cstdint>

namespace velkora::platform {

/// A signed length of time in 100-ns ticks. Components truncate toward zero, so a
/// span of -1.5 s has Seconds() == -1.
class TimeSpan {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
  /// Rounded to the nearest tick; saturates far outside any date range.
  static TimeSpan FromSeconds(double seconds);

  constexpr int64_t Ticks() const { return ticks_; }
  double TotalSeconds() const { return static_cast<double>(ticks_) / kTicksPerSecond; }
  /// Whole days; Hours() is then 0 to 23, Minutes() and Seconds() 0 to 59 (negated for a negative
  /// span).
  constexpr int64_t Days() const { return ticks_ / (kTicksPerSecond * 86400); }
  constexpr int Hours() const { return static_cast<int>(ticks_ / (kTicksPerSecond * 3600) % 24); }
  constexpr int Minutes() const { return static_cast<int>(ticks_ / (kTicksPerSecond * 60) % 60); }
  constexpr int Seconds() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }

 private:
  int64_t ticks_ = 0;
};

}  // namespace velkora::platform
