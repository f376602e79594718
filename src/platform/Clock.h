#pragma once

#include "platform/DateTime.h"

namespace velkora::platform {

class UtcOffset;

/// Wall-clock time of the device. Game logic reads the tamper-resistant one
/// (SecureClock); frame time never comes from here.
class Clock {
 public:
  virtual ~Clock() = default;
  /// The current local date-time (kind Local).
  virtual DateTime NowLocal() = 0;
  /// The device's offset from UTC now, in minutes (local minus UTC).
  virtual int UtcOffsetMinutes() = 0;
  /// The device's time zone, for the binary form of local date-times.
  virtual const UtcOffset& Zone() = 0;
};

}  // namespace velkora::platform
