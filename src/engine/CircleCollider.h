#pragma once

#include "engine/Component.h"

namespace velkora::engine {

/// A circle collider on the object's body (or a static one without a body).
/// `radius` is in canvas units before the object's scale.
class CircleCollider : public Component {
 public:
  std::string_view TypeName() const override { return "CircleCollider"; }
  float radius = 50;
  bool is_trigger = false;
  float friction = 0.3f;
  float bounciness = 0.1f;
};

}  // namespace velkora::engine
