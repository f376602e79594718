/*
 * Draws the mask on the first call; C++ runs a local static's initializer once, even with several
 * threads calling.
 */
#include "platform/ObscureKey.h"

#include <random>

namespace velkora::platform {

uint64_t ObscureKey() {
  static const uint64_t key = [] {
    std::random_device rd;
    uint64_t k = (static_cast<uint64_t>(rd()) << 32) ^ rd();
    return k == 0 ? 0x5DEECE66Dull : k;
  }();
  return key;
}

}  // namespace velkora::platform
