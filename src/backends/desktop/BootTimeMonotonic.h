#pragma once

#include "platform/MonotonicSource.h"

namespace velkora::platform {

/// Time since boot, suspend included (CLOCK_BOOTTIME), so a phone that sleeps
/// does not look like one whose clock was moved.
class BootTimeMonotonic final : public MonotonicSource {
 public:
  int64_t MonotonicTicks() override;
};

}  // namespace velkora::platform
