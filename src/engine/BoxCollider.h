#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace velkora::engine {

class PhysicsWorld;

/// A static box (a container wall): `size` in canvas units, centred on the object.
class BoxCollider : public Component {
 public:
  ~BoxCollider() override;
  std::string_view TypeName() const override { return "BoxCollider"; }
  Vec2 size{100, 100};
  float friction = 0.4f;

 private:
  friend class PhysicsWorld;
  void* body_ = nullptr;
  PhysicsWorld* world_ = nullptr;
};

}  // namespace velkora::engine
