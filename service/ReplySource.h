#pragma once

#include <cstdint>
#include <memory>

#include "service/ReplyTable.h"

namespace velkora::service {

/// Where the server takes the replies in force from. Connections keep the table they took and
/// ask for a new one only when the generation moves on, so requests do not queue on one shared
/// reference count.
class ReplySource {
 public:
  virtual ~ReplySource() = default;

  /// Moves on whenever current() starts returning a new table; cheap, safe from any thread.
  virtual std::uint64_t generation() const = 0;

  /// Safe from any thread.
  virtual std::shared_ptr<const ReplyTable> current() const = 0;
};

}  // namespace velkora::service
