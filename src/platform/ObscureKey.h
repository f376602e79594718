#pragma once

#include <cstdint>

namespace velkora::platform {

/// The random mask that every `Obscured` value of this process is XOR-ed with,
/// drawn once at first use.
uint64_t ObscureKey();

}  // namespace velkora::platform
