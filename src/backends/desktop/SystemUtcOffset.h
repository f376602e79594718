#pragma once

#include "platform/UtcOffset.h"

namespace velkora::platform {

/// The offsets of the system's time zone (TZ, /etc/localtime), daylight saving included.
class SystemUtcOffset final : public UtcOffset {
 public:
  int MinutesAtUtc(int64_t utc_ticks) const override;
  int MinutesAtLocal(int64_t local_ticks) const override;
};

}  // namespace velkora::platform
