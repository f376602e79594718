#pragma once

#include <cstdint>

namespace velkora::platform {

/// Time that only moves forward and that the player cannot set.
class MonotonicSource {
 public:
  virtual ~MonotonicSource() = default;
  /// 100-ns ticks from an arbitrary start; never decreases.
  virtual int64_t MonotonicTicks() = 0;
};

}  // namespace velkora::platform
