#pragma once

#include "engine/Component.h"

namespace velkora {

/// The challenge button's controller. For now it carries only the wait request that
/// the level map raises before it loads a level.
class ChaleshTime : public engine::Component {
 public:
  /// One-shot request, shared across scenes: show the wait overlay on the next frame of
  /// a scene that has a ChaleshTime. Stays raised until such a scene consumes it.
  static bool wait;

  std::string_view TypeName() const override { return "ChaleshTime"; }
};

}  // namespace velkora
