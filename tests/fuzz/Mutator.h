#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace velkora::fuzz {

/// A small deterministic mutator for the replayer: the same seed gives the same inputs
/// on every machine, so a failure in CI replays anywhere.
class Mutator {
 public:
  explicit Mutator(uint64_t seed) : state_(seed == 0 ? 0x9E3779B97F4A7C15ull : seed) {}

  /// `base` changed by one to eight edits; `pool` gives splice material (may be empty).
  std::string Mutate(const std::string& base, const std::vector<std::string>& pool);

  uint64_t Next();
  /// A number below `bound` (bound > 0).
  size_t Below(size_t bound) { return static_cast<size_t>(Next() % bound); }

  static constexpr size_t kMaxSize = 4096;

 private:
  void Edit(std::string& s, const std::vector<std::string>& pool);

  uint64_t state_;
};

}  // namespace velkora::fuzz
