#pragma once

#include "platform/Clock.h"
#include "backends/desktop/SystemUtcOffset.h"

namespace velkora::platform {

/// The desktop's wall clock and time zone, as the player has set them.
class SystemClock final : public Clock {
 public:
  DateTime NowLocal() override;
  int UtcOffsetMinutes() override;
  const UtcOffset& Zone() override { return zone_; }

 private:
  SystemUtcOffset zone_;
};

}  // namespace velkora::platform
