#pragma once

#include <string>

namespace velkora::engine {

/// A sound by name; the backend loads "<assets>/sounds/<name>.wav" on first use.
/// An empty name is no clip.
struct AudioClip {
  std::string name;
  bool empty() const { return name.empty(); }
  friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

}  // namespace velkora::engine
