#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace velkora::engine {
class Animator;
}

namespace velkora::scenes {

/// Puts its object back to its resting scale once `animator` is switched off. A looping
/// invitation that its component stops mid-breath would otherwise stay a little large.
class RestPose : public engine::Component {
 public:
  std::string_view TypeName() const override { return "RestPose"; }
  void Update() override;

  engine::Animator* animator = nullptr;
  engine::Vec2 scale{1, 1};
};

}  // namespace velkora::scenes
