/*
 * Counts in ticks of 100 nanoseconds: 2.5 seconds give 25,000,000. CLOCK_MONOTONIC, the fallback,
 * leaves out suspended time.
 */
#include "backends/desktop/BootTimeMonotonic.h"

#include <time.h>

namespace velkora::platform {

int64_t BootTimeMonotonic::MonotonicTicks() {
  timespec ts{};
  if (clock_gettime(CLOCK_BOOTTIME, &ts) != 0) clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 10'000'000 + ts.tv_nsec / 100;
}

}  // namespace velkora::platform
