#pragma once

#include "platform/UtcOffset.h"

namespace velkora::platform {

/// One offset for every moment: the headless runs' `--utc-offset`.
class FixedUtcOffset final : public UtcOffset {
 public:
  explicit FixedUtcOffset(int minutes = 0) : minutes_(minutes) {}
  int MinutesAtUtc(int64_t) const override { return minutes_; }
  int MinutesAtLocal(int64_t) const override { return minutes_; }
  void Set(int minutes) { minutes_ = minutes; }

 private:
  int minutes_;
};

}  // namespace velkora::platform
