#pragma once

#include <cstdint>

namespace velkora::platform {

/// The device's offset from UTC, which may differ from moment to moment (daylight
/// saving). Ticks are 100 ns from 0001-01-01 00:00:00.
class UtcOffset {
 public:
  virtual ~UtcOffset() = default;
  /// Offset in minutes (local minus UTC) in force at a UTC instant.
  virtual int MinutesAtUtc(int64_t utc_ticks) const = 0;
  /// Offset in minutes in force at a local wall-clock time.
  virtual int MinutesAtLocal(int64_t local_ticks) const = 0;
};

}  // namespace velkora::platform
