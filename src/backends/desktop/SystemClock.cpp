/*
 * Gives local wall time by reading the system clock once as UTC ticks and adding the zone's offset
 * for that same instant.
 */
#include "backends/desktop/SystemClock.h"

#include <chrono>

namespace velkora::platform {

namespace {
int64_t UtcTicksNow() {
  auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  // A tick is 100 ns, so 1,000 ns past the epoch add 10 ticks.
  return DateTime::kUnixEpochTicks +
         std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch).count() / 100;
}
}  // namespace

DateTime SystemClock::NowLocal() {
  int64_t utc = UtcTicksNow();
  return DateTime(utc + int64_t{zone_.MinutesAtUtc(utc)} * DateTime::kTicksPerMinute,
                  DateTimeKind::Local);
}

int SystemClock::UtcOffsetMinutes() {
  return zone_.MinutesAtUtc(UtcTicksNow());
}

}  // namespace velkora::platform
