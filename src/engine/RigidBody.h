#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace velkora::engine {

class PhysicsWorld;

/// A dynamic 2D body on Box2D. Physics drives the object's transform; writing the
/// transform from code teleports the body. Units: world units (100 canvas units),
/// seconds, kilograms.
class RigidBody : public Component {
 public:
  ~RigidBody() override;
  std::string_view TypeName() const override { return "RigidBody"; }

  float gravity_scale = 1.0f;
  float mass = 1.0f;
  float linear_damping = 0.0f;
  float angular_damping = 0.05f;
  bool fixed_rotation = false;

  /// A continuous force in world-unit newtons, applied over the next fixed step.
  void AddForce(Vec2 force) { pending_force_ = pending_force_ + force; }
  Vec2 velocity() const { return velocity_; }

 private:
  friend class PhysicsWorld;
  Vec2 pending_force_{};
  Vec2 velocity_{};
  void* body_ = nullptr;
  PhysicsWorld* world_ = nullptr;
  unsigned synced_version_ = ~0u;
  float fixture_scale_ = 0;
  bool fixture_trigger_ = false;
};

}  // namespace velkora::engine
