/*
 * Expands one 64-bit seed into four state words, steps them for each draw, and maps draws onto
 * integer ranges without bias.
 */
#include "platform/Random.h"

namespace velkora::platform {

namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}
}  // namespace

Random::Random(uint64_t seed) {
  for (uint64_t& s : s_) s = SplitMix(seed);
}

uint64_t Random::Next() {
  const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

int Random::Range(int lo, int hi_exclusive) {
  if (hi_exclusive <= lo) return lo;
  // Widened first, because hi_exclusive - lo can overflow int, as with INT_MIN and INT_MAX.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi_exclusive) - lo);
  // Lemire's multiply-and-reject: span fits in 32 bits, so a 64-bit product suffices.
  uint64_t m = (Next() >> 32) * span;
  uint32_t low = static_cast<uint32_t>(m);
  if (low < span) {
    // This is 2^32 mod span. For span 6 it is 4, so products whose low half is 0 to 3 are redrawn,
    // which leaves every result equally likely.
    const uint32_t threshold = static_cast<uint32_t>(-static_cast<uint32_t>(span) % span);
    while (low < threshold) {
      m = (Next() >> 32) * span;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(m >> 32));
}

}  // namespace velkora::platform
