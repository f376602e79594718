#include "backends/desktop/SystemUtcOffset.h"

#include <algorithm>
#include <ctime>

#include "platform/DateTime.h"

namespace velkora::platform {

int SystemUtcOffset::MinutesAtUtc(int64_t utc_ticks) const {
  utc_ticks = std::clamp<int64_t>(utc_ticks, 0, DateTime::kMaxTicks);
  int64_t secs = (utc_ticks - DateTime::kUnixEpochTicks) / DateTime::kTicksPerSecond;
  std::time_t t = static_cast<std::time_t>(secs);
  std::tm tm{};
  if (localtime_r(&t, &tm) == nullptr) return 0;
  return static_cast<int>(tm.tm_gmtoff / 60);
}

int SystemUtcOffset::MinutesAtLocal(int64_t local_ticks) const {
  // Two rounds settle the offset everywhere but inside a daylight-saving gap or
  // overlap, where either answer is as good as the other.
  int guess = MinutesAtUtc(local_ticks);
  return MinutesAtUtc(local_ticks - int64_t{guess} * DateTime::kTicksPerMinute);
}

}  // namespace velkora::platform
