#pragma once

#include <cstdint>

namespace velkora::platform {

/// The run's one random source (xoshiro256** seeded through splitmix64). The same
/// seed gives the same draws on every platform and standard library.
class Random {
 public:
  explicit Random(uint64_t seed);

  /// Uniform integer in [lo, hi_exclusive), without modulo bias; lo when the range is empty.
  int Range(int lo, int hi_exclusive);
  /// The next raw 64 random bits.
  uint64_t Next();

 private:
  uint64_t s_[4];
};

}  // namespace velkora::platform
