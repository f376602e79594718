#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>

#include "platform/ObscureKey.h"

namespace velkora::platform {

/// A number that is never held in memory as itself, so a memory scanner looking for
/// the coin balance does not find it. Whole values in, whole values out.
template <class T>
class Obscured {
  static_assert(std::is_same_v<T, int> || std::is_same_v<T, float>, "Obscured holds int or float");

 public:
  Obscured(T v = {}) { Set(v); }  // NOLINT: implicit on purpose, it stands in for T
  Obscured& operator=(T v) {
    Set(v);
    return *this;
  }
  operator T() const { return Get(); }  // NOLINT

  T Get() const { return std::bit_cast<T>(static_cast<uint32_t>(masked_ ^ Mask())); }
  void Set(T v) { masked_ = static_cast<uint32_t>(std::bit_cast<uint32_t>(v) ^ Mask()); }

 private:
  static uint32_t Mask() {
    const uint64_t k = ObscureKey();
    const uint32_t m = static_cast<uint32_t>(k ^ (k >> 32));
    return m != 0 ? m : 0x9E3779B9u;  // a zero mask would leave the value in plain sight
  }
  uint32_t masked_ = 0;
};

}  // namespace velkora::platform
