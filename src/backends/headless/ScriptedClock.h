#pragma once

#include "platform/Clock.h"
#include "platform/FixedUtcOffset.h"
#include "platform/MonotonicSource.h"

namespace velkora::platform {

/// The headless runs' clock: starts at a given local time and offset and moves only
/// when told. It is also the run's monotonic source, which frames advance and the
/// driver's `clock` command does not.
class ScriptedClock final : public Clock, public MonotonicSource {
 public:
  ScriptedClock(DateTime start_local, int utc_offset_minutes);

  DateTime NowLocal() override;
  int UtcOffsetMinutes() override { return zone_.MinutesAtUtc(0); }
  const UtcOffset& Zone() override { return zone_; }
  int64_t MonotonicTicks() override;

  /// Real time passing (one frame is 1/60 s): wall clock and monotonic time both move.
  void Advance(double seconds);
  /// The player changing the device's time: only the wall clock moves (negative: back).
  void Shift(double seconds);
  /// The player changing the device's time zone.
  void SetUtcOffset(int minutes) { zone_.Set(minutes); }

 private:
  int64_t start_ticks_;
  // Ticks as a double so that sixty 1/60 s frames add up to exactly one second.
  double advanced_ = 0;
  double shifted_ = 0;
  FixedUtcOffset zone_;
};

}  // namespace velkora::platform
